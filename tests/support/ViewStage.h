#pragma once

#include "DeviceStage.h"

#include "platform/ui/View.h"

// A device window of the given size with one plain screen in it.
struct ViewStage : DeviceStage
{
    explicit ViewStage(QSize points = usualSize)
        : DeviceStage(points)
    {
        view = new platform::View(QRectF(QPointF(), QSizeF(points)));
        view->setBackgroundColor(QColor(241, 241, 241));
        window->setRootView(view);
        window->show();
    }

    platform::View *view = nullptr;
};
