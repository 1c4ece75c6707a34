#pragma once

#include "TestHarness.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

// A device window of the given size with one plain screen in it, in a fresh test world.
struct Stage
{
    explicit Stage(QSize screen = QSize(320, 568))
    {
        platform::Screen::setSize(screen);
        window = std::make_unique<platform::DeviceWindow>();
        view = new platform::View(QRectF(QPointF(), QSizeF(screen)));
        view->setBackgroundColor(QColor(241, 241, 241));
        window->setRootView(view);
        window->show();
    }

    bool ready() const { return harness.isReady() && QTest::qWaitForWindowExposed(window.get()); }

    TestHarness harness;
    std::unique_ptr<platform::DeviceWindow> window;
    platform::View *view = nullptr;
};
