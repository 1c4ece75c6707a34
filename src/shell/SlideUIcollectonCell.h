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

    // The width the name may take from its place under the picture: the room its row leaves
    // before the next item. A name this face sets wider than the device's 60 points reaches
    // into that room, and one wider still is set smaller until it fits, so that it shows whole.
    void setNameRoom(double width);

    static constexpr double nameLeft = 5;

protected:
    void layoutSubviews() override;

private:
    void fitName();

    platform::View *m_background;
    platform::ImageView *m_slideImage;
    platform::Label *m_nameLable;
    double m_nameRoom = 60;
};
