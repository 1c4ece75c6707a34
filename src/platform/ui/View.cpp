#include "platform/ui/View.h"

namespace platform {

View::View(QWidget *parent)
    : ViewBase<QWidget>(parent)
{
}

View::View(const QRectF &frame, QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setFrame(frame);
}

} // namespace platform
