#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// A tile of the hotline directory: a white card with the category's icon and name, grey while
// touched.
class HMTCXCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit HMTCXCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::View *cellView() const { return m_cellView; }
    platform::ImageView *flagImage() const { return m_flagImage; }
    platform::Label *nameLabel() const { return m_nameLabel; }

    void setHighlighted(bool highlighted) override;

private:
    QPointer<platform::View> m_cellView;
    QPointer<platform::ImageView> m_flagImage;
    QPointer<platform::Label> m_nameLabel;
};
