#include "platform/ui/DeviceWindow.h"

#include "platform/core/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QOpenGLWidget>

namespace platform {

namespace {
QPointer<DeviceWindow> &current()
{
    static QPointer<DeviceWindow> window;
    return window;
}

// Keeps the keys of the window for the alert or sheet on screen, as the device's alert takes
// the keyboard: a key for any other view of the window (a text box under the alert that kept
// the focus) reaches nothing, and no shortcut takes it on the way.
class AlertKeyboard : public QObject
{
public:
    explicit AlertKeyboard(DeviceWindow *window)
        : QObject(window)
        , m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is asked first: every event of the application comes here.
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        const auto *receiver = static_cast<QWidget *>(watched);
        const QWidget *alert = m_window->alertOnScreen();
        if (!alert || receiver->window() != m_window || receiver == alert || alert->isAncestorOf(receiver))
            return false;
        event->accept();
        return true;
    }

private:
    DeviceWindow *m_window;
};
} // namespace

DeviceWindow::DeviceWindow(QWidget *parent)
    : QWidget(parent)
{
    // Made here, not in the initialiser list: its arrival as a child already asks for it.
    m_statusBar = new StatusBar(this);
    current() = this;
    setFixedSize(Screen::size());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    m_statusBar->setGeometry(0, 0, Screen::width(), Screen::statusBarHeight);
    m_statusBar->raise();
    new AlertKeyboard(this);
    // A web page draws through OpenGL, and the first one in a window of plain widgets has the
    // window system's window destroyed and made again for it (a blink, and whatever held the
    // window loses it). A hidden OpenGL child, there before the window is first made, has it
    // made for OpenGL at once. The offscreen platform has no window system to keep a window for,
    // and cannot draw a window of widgets through OpenGL.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        auto *readyForPages = new QOpenGLWidget(this);
        readyForPages->hide();
    }
}

DeviceWindow *DeviceWindow::instance()
{
    return current();
}

void DeviceWindow::setRootView(QWidget *view)
{
    if (m_rootView == view)
        return;
    if (m_rootView)
        m_rootView->hide();
    m_rootView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
        view->lower();
    }
    m_statusBar->raise();
    noteScreenChanged();
}

void DeviceWindow::setRootViewController(ViewController *controller)
{
    if (m_rootViewController == controller)
        return;
    ViewController *old = m_rootViewController;
    if (old)
        old->beginAppearanceTransition(false, false);
    m_rootViewController = controller;
    if (controller) {
        controller->setParent(this);
        controller->beginAppearanceTransition(true, false);
    }
    setRootView(controller ? controller->view() : nullptr);
    if (old) {
        old->endAppearanceTransition();
        ViewController::releaseLater(old);
    }
    if (controller)
        controller->endAppearanceTransition();
}

void DeviceWindow::addOverlay(QWidget *view)
{
    view->setParent(this);
    view->show();
    view->raise();
    keepAlertsOnTop();
}

void DeviceWindow::addAlert(QWidget *view, QWidget *backdrop, std::function<void()> shown)
{
    for (QWidget *part : {backdrop, view}) {
        if (!part)
            continue;
        part->setParent(this);
    }
    m_turns.append({view, backdrop, std::move(shown)});
    showNextAlert();
}

void DeviceWindow::showNextAlert()
{
    while (!m_turns.isEmpty()) {
        const AlertTurn &front = m_turns.constFirst();
        if (front.view && front.view->parentWidget() == this && !(front.onScreen && front.view->isHidden()))
            break;
        m_turns.removeFirst();
    }
    std::function<void()> shown;
    for (qsizetype index = 0; index < m_turns.size(); ++index) {
        AlertTurn &turn = m_turns[index];
        const bool itsTurn = index == 0;
        if (itsTurn && turn.onScreen)
            continue;
        for (QWidget *part : {turn.backdrop.data(), turn.view.data()}) {
            if (part)
                part->setVisible(itsTurn);
        }
        if (itsTurn) {
            turn.onScreen = true;
            shown = turn.shown;
        }
    }
    keepAlertsOnTop();
    // Last: what it runs may lay the next alert.
    if (shown)
        shown();
}

QWidget *DeviceWindow::alertOnScreen() const
{
    if (m_turns.isEmpty())
        return nullptr;
    const AlertTurn &front = m_turns.constFirst();
    return front.onScreen && front.view && !front.view->isHidden() ? front.view.data() : nullptr;
}

void DeviceWindow::keepAlertsOnTop()
{
    if (m_restacking)
        return;
    m_restacking = true;
    // In the order laid: the one on screen, then those waiting their turn, unseen.
    for (const AlertTurn &turn : std::as_const(m_turns)) {
        for (QWidget *part : {turn.backdrop.data(), turn.view.data()}) {
            if (part && part->parentWidget() == this)
                part->raise();
        }
    }
    m_statusBar->raise();
    m_restacking = false;
}

void DeviceWindow::noteScreenChanged()
{
    emit screenChanged();
}

void DeviceWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_rootView)
        m_rootView->setGeometry(rect());
    m_statusBar->setGeometry(0, 0, width(), Screen::statusBarHeight);
}

void DeviceWindow::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // A view added later, or raised later, would cover the alerts and the status bar.
    if (!m_statusBar || event->child() == m_statusBar || !event->child()->isWidgetType())
        return;
    if (event->added()) {
        event->child()->installEventFilter(this);
        keepAlertsOnTop();
    } else if (event->removed()) {
        event->child()->removeEventFilter(this);
        if (!m_turns.isEmpty())
            QMetaObject::invokeMethod(this, &DeviceWindow::showNextAlert, Qt::QueuedConnection);
    }
}

bool DeviceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ZOrderChange && watched->parent() == this && watched != m_statusBar)
        keepAlertsOnTop();
    // The alert on screen has gone: the next one's turn comes.
    if (event->type() == QEvent::Hide && !m_turns.isEmpty() && watched == m_turns.constFirst().view)
        QMetaObject::invokeMethod(this, &DeviceWindow::showNextAlert, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
