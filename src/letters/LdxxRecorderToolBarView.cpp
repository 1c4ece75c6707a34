#include "letters/LdxxRecorderToolBarView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "util/CommonUtil.h"

using namespace platform;

LdxxRecorderToolBarView::LdxxRecorderToolBarView(const Name &, const Name &backName, const Name &midBg, const Name &rightBg,
                                                 QWidget *parent)
    : View(QRectF(0, Screen::height() - height, Screen::width(), height), parent)
{
    setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#4c4c4c")));
    m_backButton = makeButton(backName, 10);
    m_recorderButton = makeButton(midBg, 140);
    if (m_recorderButton)
        m_recorderButton->setImageNamed(QStringLiteral("stopvoice.png"), Button::State::Selected);
    m_playButton = makeButton(rightBg, 270);
}

Button *LdxxRecorderToolBarView::makeButton(const Name &image, double x)
{
    if (!image)
        return nullptr;
    auto *button = new Button(QRectF(x, 7, 38, 38), this);
    button->setImageNamed(*image);
    return button;
}
