#include "platform/ui/TapToFocus.h"

#include "platform/ui/TapCancelEvent.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

TapToFocus::TapToFocus(QWidget *control, QWidget *surface, Tapped tapped, WithFocus withFocus)
    : QObject(control)
    , m_control(control)
    , m_surface(surface)
    , m_tapped(std::move(tapped))
    , m_withFocus(withFocus)
{
    // Neither a shown window nor a press hands the control its focus by itself.
    control->setFocusPolicy(Qt::NoFocus);
    surface->installEventFilter(this);
    if (surface != control)
        control->installEventFilter(this);
}

bool TapToFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == TapCancelEvent::eventType()) {
        m_tapping = false;
        return false;
    }
    if (watched != m_surface || (m_control->hasFocus() && m_withFocus == WithFocus::TouchesAsUsual))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_tapping = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        // The press before a second click has begun the touch already.
        return true;
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const bool tapped = m_tapping && m_surface->rect().contains(at);
        m_tapping = false;
        if (tapped)
            m_tapped(at);
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform
