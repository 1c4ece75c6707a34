#pragma once

#include "platform/ui/ViewBase.h"

namespace platform {

// The device's plain view: a rectangle with a background that holds other views.
class View : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);
    explicit View(const QRectF &frame, QWidget *parent = nullptr);
};

} // namespace platform
