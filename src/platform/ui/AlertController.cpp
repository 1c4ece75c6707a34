#include "platform/ui/AlertController.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

namespace platform {

namespace {
constexpr double textInset = 16;
constexpr double cancelGap = 8;
} // namespace

AlertController::AlertController(const QString &title, const QString &message, Style preferredStyle, QObject *parent)
    : ViewController(parent)
    , m_message(message)
    , m_style(preferredStyle)
{
    setTitle(title);
    setModalPresentationStyle(PresentationStyle::OverFullScreen);
}

AlertController::~AlertController()
{
    delete m_backdrop.data();
}

void AlertController::addAction(const AlertAction &action)
{
    m_actions.append(action);
    if (isViewLoaded())
        layoutBox();
}

void AlertController::loadView()
{
    auto *box = new View;
    // Opaque: what lies under the alert or the sheet must not show through it.
    box->setBackgroundColor(Qt::white);
    box->layer()->setCornerRadius(m_style == Style::Alert ? 13 : 0);
    box->layer()->setOverflow([self = QPointer<AlertController>(this)](const QRectF &frame) {
        const QRectF extent = self ? self->callerViewsExtent() : QRectF();
        if (extent.isNull())
            return QMarginsF();
        return QMarginsF(qMax(0.0, -extent.left()), qMax(0.0, -extent.top()), qMax(0.0, extent.right() - frame.width()),
                         qMax(0.0, extent.bottom() - frame.height()));
    });
    setView(box);
    layoutBox();
}

void AlertController::layoutBox()
{
    View *box = view();
    qDeleteAll(m_ownViews);
    m_ownViews.clear();
    m_buttons.clear();
    const double width = m_style == Style::Alert ? alertWidth : Screen::width();
    double y = 0;
    const QString heading = title();
    if (!heading.isEmpty() || !m_message.isEmpty()) {
        y = textInset;
        for (const bool isHeading : {true, false}) {
            const QString &text = isHeading ? heading : m_message;
            if (text.isEmpty())
                continue;
            const QFont font = isHeading ? Font::boldSystemFontOfSize(m_style == Style::Alert ? 17 : 13) : Font::systemFontOfSize(13);
            const double height = TextMeasurement::height(text, font, width - 2 * textInset, 1000);
            auto *label = new Label(QRectF(textInset, y, width - 2 * textInset, height), box);
            label->setFont(font);
            label->setNumberOfLines(0);
            label->setTextAlignment(Qt::AlignCenter);
            // An alert's texts are black like the older alert view's; a sheet's are grey.
            label->setTextColor(m_style == Style::Alert ? QColor(Qt::black) : QColor(0x8f, 0x8f, 0x8f));
            label->setText(text);
            label->show();
            m_ownViews.append(label);
            y += height + 4;
        }
        y += textInset - 4;
    }
    m_headerHeight = y;
    const double row = m_style == Style::Alert ? alertRowHeight : rowHeight;
    const bool sideBySide = m_style == Style::Alert && m_actions.size() == 2;
    for (int i = 0; i < m_actions.size(); ++i) {
        const AlertAction &action = m_actions.at(i);
        auto *button = new Button(box);
        button->setTitle(action.title);
        button->setTitleFont(action.style == AlertAction::Style::Cancel ? Font::boldSystemFontOfSize(m_style == Style::Alert ? 17 : 20)
                                                                       : Font::systemFontOfSize(m_style == Style::Alert ? 17 : 20));
        button->setTitleColor(action.style == AlertAction::Style::Destructive ? QColor(255, 59, 48) : Toolbar::tintColor());
        button->layer()->setBorderColor(QColor(0, 0, 0, 40));
        button->layer()->setBorderWidth(0.5);
        if (sideBySide)
            button->setFrame(QRectF(i * width / 2, y, width / 2, row));
        else
            button->setFrame(QRectF(0, y + i * row, width, row));
        connect(button, &Button::touchUpInside, this, [this, i] { choose(i); });
        button->show();
        m_buttons.append(button);
        m_ownViews.append(button);
    }
    box->setFrame(QRectF(box->frame().topLeft(), QSizeF(width, naturalHeight())));
}

double AlertController::naturalHeight() const
{
    const double row = m_style == Style::Alert ? alertRowHeight : rowHeight;
    const int rows = m_style == Style::Alert && m_actions.size() == 2 ? 1 : int(m_actions.size());
    return m_headerHeight + rows * row;
}

QRectF AlertController::callerViewsExtent()
{
    QRectF extent;
    const QList<QWidget *> children = view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!m_ownViews.contains(child))
            extent |= Layer::of(child)->frame();
    }
    return extent;
}

QRectF AlertController::presentedFrame(const QRectF &screen)
{
    // Views the caller laid on the box make it as tall as they need.
    const double height = qMax(naturalHeight(), callerViewsExtent().bottom());
    if (m_style == Style::Alert) {
        QRectF frame(0, 0, alertWidth, height);
        frame.moveCenter(screen.center());
        return frame;
    }
    const double width = screen.width() - 2 * sheetMargin;
    for (Button *button : m_buttons)
        button->setFrame(QRectF(button->frame().topLeft(), QSizeF(width, button->frame().height())));
    return QRectF(sheetMargin, screen.bottom() - cancelGap - height, width, height);
}

void AlertController::viewWillAppear(bool)
{
    QWidget *host = view()->parentWidget();
    if (!host || m_backdrop)
        return;
    m_backdrop = new View(QRectF(QPointF(), QSizeF(host->size())), host);
    m_backdrop->setBackgroundColor(QColor(0, 0, 0, 102));
    m_backdrop->show();
    m_backdrop->stackUnder(view());
    if (auto *window = qobject_cast<DeviceWindow *>(host)) {
        window->addAlert(view(), m_backdrop);
    }
}

void AlertController::viewDidDisappear(bool)
{
    delete m_backdrop.data();
}

void AlertController::choose(int index)
{
    const AlertAction action = m_actions.value(index);
    dismissViewController(true, [action] {
        if (action.handler)
            action.handler(action);
    });
}

} // namespace platform
