#include "platform/ui/AlertView.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <QApplication>

namespace platform {

namespace {
constexpr double inset = 16;
constexpr double rowHeight = 44;
constexpr double fadeSeconds = 0.2;

QWidget *hostWindow()
{
    return DeviceWindow::instance() ? DeviceWindow::instance() : QApplication::activeWindow();
}
} // namespace

AlertView::AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : m_title(title)
    , m_message(message)
{
    setBackgroundColor(QColor(0, 0, 0, 102));
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = 0;
        m_buttonTitles.append(cancelButtonTitle);
    }
    m_buttonTitles.append(otherButtonTitles);
    QWidget::hide();
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_buttonTitles.append(title);
    return int(m_buttonTitles.size()) - 1;
}

void AlertView::layoutBox()
{
    delete m_box;
    m_buttons.clear();
    auto *box = new View(this);
    m_box = box;
    // Opaque: what lies under the alert must not show through its box.
    box->setBackgroundColor(Qt::white);
    box->layer()->setCornerRadius(7);
    box->layer()->setMasksToBounds(true);
    double y = inset;
    for (const bool heading : {true, false}) {
        const QString &text = heading ? m_title : m_message;
        if (text.isEmpty())
            continue;
        const QFont font = heading ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(14);
        const double height = TextMeasurement::height(text, font, boxWidth - 2 * inset, 400);
        auto *label = new Label(QRectF(inset, y, boxWidth - 2 * inset, height), box);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(Qt::AlignCenter);
        label->setText(text);
        y += height + 4;
    }
    y += inset - 4;
    // Two buttons sit side by side, the cancel one on the left; more stack with cancel last.
    const bool sideBySide = m_buttonTitles.size() == 2;
    QList<int> order;
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        if (i != m_cancelIndex)
            order.append(i);
    }
    if (m_cancelIndex >= 0) {
        if (sideBySide)
            order.prepend(m_cancelIndex);
        else
            order.append(m_cancelIndex);
    }
    for (int i = 0; i < m_buttonTitles.size(); ++i)
        m_buttons.append(nullptr);
    for (int place = 0; place < order.size(); ++place) {
        const int index = order.at(place);
        auto *button = new Button(box);
        button->setTitle(m_buttonTitles.at(index));
        button->setTitleColor(Toolbar::tintColor());
        button->setTitleFont(index == m_cancelIndex ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(17));
        button->layer()->setBorderColor(QColor(0, 0, 0, 40));
        button->layer()->setBorderWidth(0.5);
        if (sideBySide)
            button->setFrame(QRectF(place * boxWidth / 2, y, boxWidth / 2, rowHeight));
        else
            button->setFrame(QRectF(0, y + place * rowHeight, boxWidth, rowHeight));
        connect(button, &Button::touchUpInside, this, [this, index] { tapped(index); });
        m_buttons[index] = button;
    }
    const int rows = sideBySide ? 1 : int(order.size());
    QRectF frame(0, 0, boxWidth, y + rows * rowHeight);
    frame.moveCenter(bounds().center());
    box->setFrame(frame);
    box->show();
}

void AlertView::show()
{
    if (m_onScreen || m_waiting)
        return;
    QWidget *host = hostWindow();
    if (!host)
        return;
    setFrame(QRectF(QPointF(), QSizeF(host->size())));
    layoutBox();
    if (auto *window = qobject_cast<DeviceWindow *>(host)) {
        // The window shows one alert at a time: this one comes when its turn does.
        m_waiting = true;
        window->addAlert(this, nullptr, [this] {
            m_waiting = false;
            present();
        });
        return;
    }
    setParent(host);
    QWidget::show();
    raise();
    present();
}

void AlertView::present()
{
    m_onScreen = true;
    setAlpha(0);
    ViewAnimation::fade(this, 1.0, fadeSeconds);
    if (DeviceWindow *window = DeviceWindow::instance())
        window->noteScreenChanged();
}

void AlertView::tapped(int index)
{
    if (m_clicked)
        m_clicked(this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (m_waiting) {
        // Taken out of the window's order before its turn comes.
        m_waiting = false;
        setParent(nullptr);
        emit dismissed(index);
        m_retention.closed();
        return;
    }
    if (!m_onScreen)
        return;
    m_onScreen = false;
    auto finish = [this, index](bool) {
        QWidget::hide();
        emit dismissed(index);
        if (DeviceWindow *window = DeviceWindow::instance())
            window->noteScreenChanged();
        m_retention.closed();
    };
    if (animated)
        ViewAnimation::fade(this, 0.0, fadeSeconds, finish);
    else
        finish(true);
}

} // namespace platform
