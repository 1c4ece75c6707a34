/*
 * Lays out the photo browser's top bar once, in its constructor: the background first, then the
 * title and the buttons, so that these lie above it.
 */
#include "reading/BasePhotoNavigationBar.h"

#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"

using namespace platform;

BasePhotoNavigationBar::BasePhotoNavigationBar(const std::optional<QString> &navBgImg, const std::optional<QString> &leftBtnBgImg,
                                               const std::optional<QString> &rightBtnBgImg,
                                               const std::optional<QString> &extraBtnBgImg, QWidget *parent)
    : View(parent)
{
    const double width = Screen::width();
    // height is the class constant of 64, not the widget's current height.
    setFrame(0, 0, width, height);

    m_background = new ImageView(QRectF(0, 0, width, height));
    if (navBgImg)
        m_background->setImageNamed(*navBgImg);
    addSubview(m_background);

    // Runs from 50 to 270, so the text is centred on 160, the middle of a 320-point screen.
    m_titleLabel = new Label(QRectF(50, 31, 220, 21));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(Font::systemFontOfSize(20));
    m_titleLabel->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_titleLabel);

    // The fixed places of a 320-point screen, as the bar was drawn for it.
    m_leftButton = makeButton(leftBtnBgImg, QRectF(0, 23, 40, 40));
    m_rightButton = makeButton(rightBtnBgImg, QRectF(240, 23, 40, 40));
    m_extraButton = makeButton(extraBtnBgImg, QRectF(280, 23, 40, 40));
}

Button *BasePhotoNavigationBar::makeButton(const std::optional<QString> &imageName, const QRectF &frame)
{
    // Without a name the accessor returns null, so a screen that may have passed none must test
    // the button before using it.
    if (!imageName)
        return nullptr;
    auto *button = new Button(frame);
    button->setImageNamed(*imageName);
    addSubview(button);
    return button;
}
