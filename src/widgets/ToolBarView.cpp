#include "widgets/ToolBarView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NumberBadge.h"

using namespace platform;

namespace {
constexpr double buttonSize = 34;
constexpr double buttonTop = 4;
constexpr double buttonGap = 13;
} // namespace

ToolBarView::ToolBarView(const std::optional<QString> &imageNamed, const std::optional<QString> &backName,
                         const std::optional<QString> &fontBg, const std::optional<QString> &comBg,
                         const std::optional<QString> &collName, const std::optional<QString> &shareName,
                         const std::optional<QString> &originName, QWidget *parent)
    : View(parent)
{
    const double width = Screen::width();
    setFrame(0, Screen::height() - height, width, height);

    m_background = new ImageView(QRectF(0, 0, width, height));
    if (imageNamed)
        m_background->setImageNamed(*imageNamed);
    addSubview(m_background);

    if (backName) {
        m_backButton = makeButton(*backName, QStringLiteral("toolBar_sbackSelecred.png"), &ToolBarView::actionBack);
        m_backButton->setFrame(5, buttonTop, buttonSize, buttonSize);
    }
    if (comBg) {
        m_commentButton = makeButton(*comBg, QStringLiteral("toolBar_commentSelected.png"), &ToolBarView::actionComment);
        m_thingEndBadge = new NumberBadge(QRectF(20, 0, 20, 20));
        m_thingEndBadge->setHideWhenZero(true);
        m_thingEndBadge->setShine(false);
        m_thingEndBadge->setValue(0);
        m_thingEndBadge->setFont(Font::systemFontOfSize(9));
        m_thingEndBadge->setFillColor(QColor(248, 18, 52));
        m_thingEndBadge->setAlignment(Qt::AlignCenter);
        m_thingEndBadge->setStrokeWidth(0);
        m_thingEndBadge->setShadow(false);
        m_thingEndBadge->setTextColor(Qt::white);
        m_commentButton->addSubview(m_thingEndBadge);
    }
    if (fontBg)
        m_setFontButton = makeButton(*fontBg, QStringLiteral("toolBar_fontSetSelected.png"), &ToolBarView::actionSetFont);
    if (collName)
        m_collectButton = makeButton(*collName, std::nullopt, &ToolBarView::actionCollect);
    if (shareName)
        m_shareButton = makeButton(*shareName, QStringLiteral("toolBar_intransitSelected.png"), &ToolBarView::actionShare);
    if (originName)
        m_originButton = makeButton(*originName, QStringLiteral("toolBar_originalSelected.png"), &ToolBarView::actionOrigin);

    // Each button follows the one before it; a missing one counts as an empty frame at x 0, so
    // owners that leave buttons out place the rest themselves.
    if (m_commentButton)
        m_commentButton->setFrame(79, buttonTop, buttonSize, buttonSize);
    QRectF previous = m_commentButton ? m_commentButton->frame() : QRectF();
    for (Button *button : {m_setFontButton.data(), m_collectButton.data(), m_shareButton.data(), m_originButton.data()}) {
        if (button)
            button->setFrame(previous.x() + previous.width() + buttonGap, buttonTop, buttonSize, buttonSize);
        previous = button ? button->frame() : QRectF();
    }
}

Button *ToolBarView::makeButton(const QString &imageName, const std::optional<QString> &highlightedName,
                                void (ToolBarView::*action)())
{
    auto *button = new Button;
    button->setImageNamed(imageName);
    if (highlightedName)
        button->setImageNamed(*highlightedName, Button::State::Highlighted);
    connect(button, &Button::touchUpInside, this, action);
    addSubview(button);
    return button;
}

void ToolBarView::send(const std::function<void()> ToolBarViewDelegate::*operation) const
{
    // Copied first: the call may replace the delegate or close the screen.
    const ToolBarViewDelegate delegate = m_delegate;
    if (delegate.object && delegate.*operation)
        (delegate.*operation)();
}

void ToolBarView::actionBack()
{
    send(&ToolBarViewDelegate::actionBack);
}

void ToolBarView::actionComment()
{
    send(&ToolBarViewDelegate::actionComment);
}

void ToolBarView::actionSetFont()
{
    send(&ToolBarViewDelegate::actionSetFont);
}

void ToolBarView::actionCollect()
{
    send(&ToolBarViewDelegate::actionCollect);
}

void ToolBarView::actionShare()
{
    send(&ToolBarViewDelegate::actionShare);
}

void ToolBarView::actionOrigin()
{
    send(&ToolBarViewDelegate::actionOrigin);
}
