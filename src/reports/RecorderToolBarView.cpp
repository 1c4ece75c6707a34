/*
 * Lays out a strip 40 high along the bottom of the screen and puts up to three square buttons on
 * it at fixed positions; the owner connects their taps.
 */
#include "reports/RecorderToolBarView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "widgets/Palette.h"

using namespace platform;

namespace {

// Answers null when there is no image, so a caller must check before using the button, as the
// constructor does for the selected image.
Button *barButton(const std::optional<QString> &image, double x, QWidget *bar)
{
    if (!image)
        return nullptr;
    auto *button = new Button(QRectF(x, 0, 40, 40), bar);
    button->setImageNamed(*image);
    return button;
}

} // namespace

RecorderToolBarView::RecorderToolBarView(const std::optional<QString> &, const std::optional<QString> &backName,
                                         const std::optional<QString> &midBg, const std::optional<QString> &rightBg, QWidget *parent)
    : View(QRectF(0, Screen::height() - 40, Screen::width(), 40), parent)
{
    setBackgroundColor(Palette::alertRed());
    m_backButton = barButton(backName, 10, this);
    m_recorderButton = barButton(midBg, 140, this);
    if (m_recorderButton)
        m_recorderButton->setImageNamed(QStringLiteral("stopvoice.png"), Button::State::Selected);
    m_playButton = barButton(rightBg, 270, this);
}
