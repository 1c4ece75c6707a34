#include "reading/BaseWeiboNavigationBar.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

BaseWeiboNavigationBar::BaseWeiboNavigationBar(const std::optional<QString> &navBgImg, const std::optional<QString> &leftBtnBgImg,
                                               const std::optional<QString> &rightBtnBgImg,
                                               const std::optional<QString> &extraBtnBgImg, QWidget *parent)
    : View(parent)
{
    const double width = Screen::width();
    setFrame(0, 0, width, 64);
    m_background = new ImageView(QRectF(0, 0, width, 64));
    if (navBgImg)
        m_background->setImageNamed(*navBgImg);
    addSubview(m_background);

    m_titleLabel = new Label(QRectF(50, 31, 220, 21));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(Font::systemFontOfSize(19));
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_titleLabel);

    m_leftButton = makeButton(leftBtnBgImg, QRectF(0, 23, 40, 40));
    m_rightButton = makeButton(rightBtnBgImg, QRectF(240, 23, 40, 36));
    m_extraButton = makeButton(extraBtnBgImg, QRectF(280, 23, 40, 36));
}

Button *BaseWeiboNavigationBar::makeButton(const std::optional<QString> &imageName, const QRectF &frame)
{
    if (!imageName)
        return nullptr;
    auto *button = new Button(frame);
    button->setImageNamed(*imageName);
    addSubview(button);
    return button;
}
