#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/RefreshIndicator.h"

#include <QPointer>

// The directory grid's footer strip: a stopped, hidden spinner on the grid's grey.
class CollectionFootView : public platform::CollectionReusableView
{
    Q_OBJECT
public:
    explicit CollectionFootView(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::RefreshIndicator *indicate() const { return m_indicate; }

private:
    QPointer<platform::RefreshIndicator> m_indicate;
};
