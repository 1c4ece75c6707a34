#pragma once

#include "TestHarness.h"
#include "Touch.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"
#include "util/JdbcDataSource.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <memory>

// The weather column's two interfaces on the sample portal.
inline const QString weatherPath = QStringLiteral("/app/interfaces/weather.do");
inline const QString areaPath = QStringLiteral("/app/interfaces/area.do");

// A device window with a side-menu frame in a fresh test world, on whose stack the weather
// screens are pushed as the routers push them.
struct WeatherStage
{
    explicit WeatherStage(const QSize &screen = QSize(320, 568))
    {
        platform::Screen::setSize(screen);
        JdbcDataSource::resetForTests();
        window = std::make_unique<platform::DeviceWindow>();
        navigation = new platform::SideMenuController(new platform::ViewController);
        window->setRootViewController(navigation);
        window->show();
    }
    ~WeatherStage()
    {
        window.reset();
        JdbcDataSource::resetForTests();
        platform::Screen::setSize(QSize(320, 568));
    }

    bool ready() const { return harness.isReady() && QTest::qWaitForWindowExposed(window.get()); }

    template<typename Screen>
    Screen *push(Screen *screen)
    {
        navigation->pushViewController(screen, false);
        return screen;
    }

    TestHarness harness;
    std::unique_ptr<platform::DeviceWindow> window;
    platform::SideMenuController *navigation = nullptr;
};
