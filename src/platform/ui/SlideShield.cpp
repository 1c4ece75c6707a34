#include "platform/ui/SlideShield.h"

#include "platform/ui/WebView.h"

#include <QEvent>
#include <QGuiApplication>

namespace platform {

SlideShield::SlideShield(QWidget *container)
    : QWidget(container)
{
    setGeometry(container->rect());
    show();
    raise();
}

void SlideShield::slideEnded()
{
    // What slid lies in the container: its web pages learn their new place before a touch can
    // reach them.
    WebView::tellPagesWhereTheyAre(parentWidget());
    m_slideOver = true;
    if (!m_touched || QGuiApplication::mouseButtons() == Qt::NoButton)
        deleteLater();
}

bool SlideShield::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_touched = true;
        break;
    case QEvent::MouseButtonRelease:
        m_touched = false;
        if (m_slideOver)
            deleteLater();
        break;
    case QEvent::MouseMove:
    case QEvent::Wheel:
        break;
    default:
        return QWidget::event(event);
    }
    event->accept();
    return true;
}

} // namespace platform
