#include "platform/ui/CollectionReusableView.h"

namespace platform {

CollectionReusableView::CollectionReusableView(const QRectF &frame, QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setFrame(frame);
}

void CollectionReusableView::resizeEvent(QResizeEvent *event)
{
    ViewBase<QWidget>::resizeEvent(event);
    layoutSubviews();
}

} // namespace platform
