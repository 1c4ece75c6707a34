/*
 * Lays out a red strip, 40 points high, along the bottom of the screen and fills it from left to
 * right with up to four buttons, one for each image name given.
 */
#include "reports/SubmitToolBar.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "widgets/Palette.h"

using namespace platform;

SubmitToolBar::SubmitToolBar(const std::optional<QString> &, const std::optional<QString> &backName,
                             const std::optional<QString> &midBg, const std::optional<QString> &rightBg,
                             const std::optional<QString> &expandButton, QWidget *parent)
    : View(QRectF(0, Screen::height() - 40, Screen::width(), 40), parent)
{
    setBackgroundColor(Palette::alertRed());
    // Each button sits a step right of the one before; one not made counts as x 0.
    constexpr double step = 73.6;
    double previousX = 0;
    // The lambda keeps previousX by reference from one call to the next, so the four calls below
    // have to stay in left-to-right order.
    const auto make = [this, &previousX](const std::optional<QString> &image, const QString &selected, bool first) -> Button * {
        // With all four images x runs 33.6, 107.2, 180.8, 254.4. Without the second image the
        // third button takes 0 + 73.6 = 73.6 and the fourth 147.2.
        const double x = first ? 33.6 : previousX + step;
        if (!image) {
            previousX = 0;
            return nullptr;
        }
        auto *button = new Button(QRectF(x, 0, 40, 40), this);
        button->setImageNamed(*image);
        button->setImageNamed(selected, Button::State::Selected);
        previousX = x;
        return button;
    };
    m_textButton = make(backName, QStringLiteral("swriteclick.png"), true);
    m_recorderButton = make(midBg, QStringLiteral("svoiceclick.png"), false);
    m_photoButton = make(rightBg, QStringLiteral("sphotoclick.png"), false);
    m_expandButton = make(expandButton, QStringLiteral("svideoclick.png"), false);
}
