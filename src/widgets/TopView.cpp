#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

TopView::TopView(const std::optional<QString> &navBgImg, const std::optional<QString> &leftBtnBgImg,
                 const std::optional<QString> &rightBtnBgImg, const std::optional<QString> &extraBtnBgImg,
                 QWidget *parent)
    : View(parent)
{
    // The width is taken once: the bar is not laid out again when the screen changes.
    const double width = Screen::width();
    setFrame(0, 0, width, height);

    m_background = new ImageView(QRectF(0, 0, width, height));
    if (navBgImg)
        m_background->setImageNamed(*navBgImg);
    else
        m_background->setBackgroundColor(QColor(0, 0, 0, 0));
    addSubview(m_background);

    // Placed for a 320-point screen: centred there, left of centre on a wider one.
    m_titleLabel = new Label(QRectF(60, 19, 200, 40));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(Font::systemFontOfSize(20));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_titleLabel);

    if (leftBtnBgImg)
        m_leftButton = makeButton(*leftBtnBgImg, QRectF(0, 20, 60, 44));
    if (rightBtnBgImg)
        m_rightButton = makeButton(*rightBtnBgImg, QRectF(width - 44 - 50, 20, 44, 44));
    // Added last, so it covers the right button where the two overlap.
    if (extraBtnBgImg)
        m_extraButton = makeButton(*extraBtnBgImg, QRectF(width - 60, 20, 60, 44));

    layer()->setShadowColor(Qt::black);
    layer()->setShadowOffset(QSizeF(0, 1));
    layer()->setShadowOpacity(0.2);
    layer()->setShadowRadius(1);
    layer()->setMasksToBounds(false);
}

Button *TopView::makeButton(const QString &imageName, const QRectF &frame)
{
    auto *button = new Button(frame);
    button->setImageNamed(imageName);
    addSubview(button);
    return button;
}
