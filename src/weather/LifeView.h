#pragma once

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One living index of row 5: picture, name, rating and up to three lines of advice over a
// dashed separator.
class LifeView : public platform::View
{
    Q_OBJECT
public:
    explicit LifeView(QWidget *parent = nullptr);

    platform::ImageView *Image() const { return m_image; }
    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *degreeLable() const { return m_degreeLable; }
    platform::Label *describeLable() const { return m_describeLable; }

private:
    platform::ImageView *m_image;
    platform::Label *m_titleLable;
    platform::Label *m_degreeLable;
    platform::Label *m_describeLable;
};
