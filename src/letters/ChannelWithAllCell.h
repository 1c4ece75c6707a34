#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}

// A row of the letters hub and the department list: a white card with an icon, a title and an
// arrow on the grey page; the card greys while the row is touched.
class ChannelWithAllCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    ChannelWithAllCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *setName() const { return m_setName; }
    void setSetName(platform::Label *label) { m_setName = label; }
    platform::ImageView *setImage() const { return m_setImage; }
    void setSetImage(platform::ImageView *image) { m_setImage = image; }
    platform::ImageView *imagebg() const { return m_imagebg; }
    void setImagebg(platform::ImageView *image) { m_imagebg = image; }

    void setHighlighted(bool highlighted, bool animated = false) override;

private:
    platform::Label *m_setName = nullptr;
    platform::ImageView *m_setImage = nullptr;
    platform::ImageView *m_imagebg = nullptr;
};
