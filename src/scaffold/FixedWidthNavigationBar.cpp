/*
 * Builds the whole bar in the constructor: picture first, then title and buttons, so that these
 * lie over the picture. Only the picture and the bar itself follow the screen width, which is read
 * once here.
 */
#include "scaffold/FixedWidthNavigationBar.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

FixedWidthNavigationBar::FixedWidthNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg,
                                                 const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                                                 double titleFontSize, const std::optional<QColor> &titleColor,
                                                 QWidget *parent)
    : View(QRectF(0, 0, Screen::width(), 64), parent)
{
    const double width = Screen::width();
    m_background = new ImageView(QRectF(0, 0, width, 44), this);
    // This frame is the one that counts: it replaces the height of 44 with the bar's full 64.
    m_background->setFrame(0, 0, width, 64);
    if (navBgImg)
        m_background->setImageNamed(*navBgImg);

    m_titleLabel = new Label(QRectF(50, 31, 220, 21), this);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(Font::systemFontOfSize(titleFontSize));
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    if (titleColor)
        m_titleLabel->setTextColor(*titleColor);

    m_leftButton = makeButton(leftBtnBgImg, QRectF(0, 23, 40, 40));
    // This button and the next stand side by side, at x 240 to 280 and 280 to 320, whatever the
    // screen width.
    m_rightButton = makeButton(rightBtnBgImg, QRectF(240, 23, 40, 36));
    m_extraButton = makeButton(extraBtnBgImg, QRectF(280, 23, 40, 36));
}

Button *FixedWidthNavigationBar::makeButton(const Name &image, const QRectF &frame)
{
    // The matching getter then returns null, so owners must test it before connecting an action.
    if (!image)
        return nullptr;
    auto *button = new Button(frame, this);
    button->setImageNamed(*image);
    return button;
}
