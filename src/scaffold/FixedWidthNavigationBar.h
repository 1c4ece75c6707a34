#pragma once

#include "platform/ui/View.h"

#include <QColor>
#include <QString>

#include <optional>

namespace platform {
class Button;
class ImageView;
class Label;
}

// The 64-point top bar of the list screens: a background picture over the whole width, while
// the title and the buttons keep their places of a 320-point screen. The owner sets the title
// and attaches the button actions; an absent image name means no button.
class FixedWidthNavigationBar : public platform::View
{
    Q_OBJECT
public:
    using Name = std::optional<QString>;

    platform::ImageView *background() const { return m_background; }
    void setBackground(platform::ImageView *background) { m_background = background; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    void setTitleLabel(platform::Label *titleLabel) { m_titleLabel = titleLabel; }
    platform::Button *leftButton() const { return m_leftButton; }
    void setLeftButton(platform::Button *leftButton) { m_leftButton = leftButton; }
    platform::Button *rightButton() const { return m_rightButton; }
    void setRightButton(platform::Button *rightButton) { m_rightButton = rightButton; }
    platform::Button *extraButton() const { return m_extraButton; }
    void setExtraButton(platform::Button *extraButton) { m_extraButton = extraButton; }

protected:
    FixedWidthNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg,
                            const Name &extraBtnBgImg, double titleFontSize, const std::optional<QColor> &titleColor,
                            QWidget *parent);

private:
    platform::Button *makeButton(const Name &image, const QRectF &frame);

    platform::ImageView *m_background = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_leftButton = nullptr;
    platform::Button *m_rightButton = nullptr;
    platform::Button *m_extraButton = nullptr;
};
