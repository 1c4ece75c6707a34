#include "platform/ui/WebPageTouch.h"

#include "platform/ui/TapCancelEvent.h"
#include "platform/ui/TouchArbiter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWidget>

namespace platform {

namespace {
const QPointingDevice *finger()
{
    static const auto *device = new QPointingDevice(QStringLiteral("finger"), 1, QInputDevice::DeviceType::TouchScreen,
                                                    QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1,
                                                    0, QString(), QPointingDeviceUniqueId(), QCoreApplication::instance());
    return device;
}

// The finger's point where the mouse is. An event point's position can only be given through
// an event made with it, so a mouse event of the finger carries it.
QEventPoint fingerPoint(const QMouseEvent *mouse, QEvent::Type touchType)
{
    QEvent::Type carrierType = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = Qt::LeftButton;
    if (touchType == QEvent::TouchBegin) {
        carrierType = QEvent::MouseButtonPress;
        button = Qt::LeftButton;
    } else if (touchType == QEvent::TouchEnd) {
        carrierType = QEvent::MouseButtonRelease;
        button = Qt::LeftButton;
        buttons = Qt::NoButton;
    }
    QMouseEvent carrier(carrierType, mouse->position(), mouse->position(), mouse->globalPosition(), button, buttons,
                              Qt::NoModifier, finger());
    return carrier.point(0);
}
} // namespace

WebPageTouch::WebPageTouch(QObject *parent)
    : QObject(parent)
{
}

void WebPageTouch::follow(QWidget *page)
{
    if (page == m_page)
        return;
    if (m_page)
        m_page->removeEventFilter(this);
    m_page = page;
    m_touching = false;
    if (!page)
        return;
    page->installEventFilter(this);
    TouchArbiter::setFollowsDrags(page);
    // A page takes the focus where it is tapped, never by going round the focus chain: the
    // engine would then put its own focus on the page's first or last link and scroll to it.
    page->setFocusPolicy(Qt::ClickFocus);
}

bool WebPageTouch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_page)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A held finger is the right button: the engine asks its view for a menu at it.
        if (mouse->button() == Qt::RightButton)
            return false;
        if (mouse->button() == Qt::LeftButton) {
            cancel();
            forward(mouse, QEvent::TouchBegin);
            m_touching = true;
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_touching && mouse->buttons().testFlag(Qt::LeftButton))
            forward(mouse, QEvent::TouchUpdate);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            return false;
        if (m_touching && mouse->button() == Qt::LeftButton) {
            forward(mouse, QEvent::TouchEnd);
            m_touching = false;
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // Qt hands a press that follows another at the same spot only as a double click. A finger
        // never double-clicks, but a finger held again soon after is a hold of its own: the
        // engine is given the press the double click stands for.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(), Qt::RightButton,
                              mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            QCoreApplication::sendEvent(m_page, &press);
        }
        return true;
    }
    // A finger never hovers.
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return true;
    default:
        if (event->type() == TapCancelEvent::eventType() && static_cast<TapCancelEvent *>(event)->touchGone())
            cancel();
        return false;
    }
}

void WebPageTouch::forward(const QMouseEvent *mouse, QEvent::Type touchType)
{
    QTouchEvent touch(touchType, finger(), Qt::NoModifier, {fingerPoint(mouse, touchType)});
    // The engine measures a flick by these times, so they are the pointer's own.
    m_lastTimestamp = qMax(m_lastTimestamp, mouse->timestamp());
    touch.setTimestamp(m_lastTimestamp);
    QCoreApplication::sendEvent(m_page, &touch);
}

void WebPageTouch::cancel()
{
    if (!m_touching || !m_page)
        return;
    m_touching = false;
    // Without points the engine cancels the touch it has.
    QTouchEvent touch(QEvent::TouchCancel, finger(), Qt::NoModifier, QList<QEventPoint>());
    touch.setTimestamp(m_lastTimestamp);
    QCoreApplication::sendEvent(m_page, &touch);
}

} // namespace platform
