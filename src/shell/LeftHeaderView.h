#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace platform {
class View;
}

// The home-menu grid's section header: a thin grey line on a clear ground. The grid registers
// it, but its layout gives headers no room, so none is ever made.
class LeftHeaderView : public platform::CollectionReusableView
{
    Q_OBJECT
public:
    explicit LeftHeaderView(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::View *bottomView() const { return m_bottomView; }

    static const QString identifier;

private:
    platform::View *m_bottomView;
};
