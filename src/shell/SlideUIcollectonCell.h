#pragma once

#include "platform/ui/CollectionViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
}

// One item of the component catalogue: the catalogue's picture with the item's name under it.
class SlideUIcollectonCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit SlideUIcollectonCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::ImageView *slideImage() const { return m_slideImage; }
    platform::Label *nameLable() const { return m_nameLable; }

protected:
    void layoutSubviews() override;

private:
    platform::View *m_background;
    platform::ImageView *m_slideImage;
    platform::Label *m_nameLable;
};
