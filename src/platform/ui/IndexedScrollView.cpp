#include "platform/ui/IndexedScrollView.h"

namespace platform {

void IndexedScrollView::reloadData()
{
    m_loaded = true;
    reload();
}

void IndexedScrollView::reloadWhenLaidOut()
{
    m_loaded = false;
    // Loaded when first laid out, as on the device.
    QMetaObject::invokeMethod(
        this, [this] {
            if (isVisible())
                ensureLoaded();
        },
        Qt::QueuedConnection);
}

void IndexedScrollView::ensureLoaded()
{
    if (!m_loaded)
        reloadData();
}

void IndexedScrollView::clampOffset()
{
    const double maximum = maximumContentOffset().y();
    if (!isDragging() && contentOffset().y() > maximum)
        setContentOffset(QPointF(contentOffset().x(), maximum));
}

void IndexedScrollView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    ensureLoaded();
}

} // namespace platform
