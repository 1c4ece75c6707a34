#pragma once

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/View.h"

#include <QObject>

#include <memory>

// A test class whose every test function gets a fresh, shown device window with an empty
// root view. Qt Test finds init() and cleanup() through the meta-object, so a subclass
// inherits them; one that needs more set-up declares its own and calls these first.
class WindowedTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<platform::DeviceWindow> m_window;
    // Owned by the window.
    platform::View *m_root = nullptr;

protected slots:
    void init()
    {
        m_window = std::make_unique<platform::DeviceWindow>();
        m_root = new platform::View;
        m_window->setRootView(m_root);
        m_window->show();
    }

    void cleanup()
    {
        m_window.reset();
        m_root = nullptr;
    }
};
