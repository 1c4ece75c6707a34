#pragma once

#include "EngineRenderers.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "Touch.h"

#include "platform/core/Screen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QTest>

#include <memory>

// A device window of the given size in a test world (app home, database file, sample portal):
// the stage's own world, or the test's when the test keeps one across stages. The folders'
// stages put their screens in the window; the usual size comes back when the stage goes.
struct DeviceStage
{
    static constexpr QSize usualSize{320, 568};

    explicit DeviceStage(QSize points = usualSize)
        : DeviceStage(nullptr, points)
    {
    }
    explicit DeviceStage(TestHarness &shared, QSize points = usualSize)
        : DeviceStage(&shared, points)
    {
    }
    ~DeviceStage()
    {
        closeWindow();
        platform::Screen::setSize(usualSize);
    }

    // The window goes, then the renderers the engine started while it was there.
    void closeWindow()
    {
        window.reset();
        EngineRenderers::waitUntilEnded(m_renderersBefore);
    }

    bool ready() const { return harness.isReady() && QTest::qWaitForWindowExposed(window.get()); }

    QString url(const QString &path) const { return harness.portalUrl() + path; }

    QList<platform::AlertView *> alerts() const { return ShownMessages::alerts(window.get()); }

    // Waits for the alert with the message on screen, taps its button and waits until it has
    // gone, so that the next alert's turn has come.
    bool answerAlert(const QString &message, int buttonIndex) const
    {
        QPointer<platform::AlertView> shown;
        if (!Touch::waitFor([&] {
                for (platform::AlertView *alert : alerts()) {
                    if (alert->message() == message)
                        shown = alert;
                }
                return !shown.isNull();
            }))
            return false;
        Touch::tap(shown->buttons().value(buttonIndex));
        return Touch::waitFor([&] { return !shown || !shown->isVisibleOnScreen(); });
    }

protected:
    void showRoot(platform::ViewController *root)
    {
        window->setRootViewController(root);
        window->show();
    }

    // The screen on top of a fresh side-menu frame, as the routers push it.
    platform::SideMenuController *pushOnNewFrame(platform::ViewController *screen)
    {
        auto *frame = new platform::SideMenuController(new platform::ViewController);
        window->setRootViewController(frame);
        frame->pushViewController(screen, false);
        return frame;
    }

private:
    DeviceStage(TestHarness *shared, QSize points)
        : m_ownHarness(shared ? nullptr : std::make_unique<TestHarness>())
        , harness(shared ? *shared : *m_ownHarness)
    {
        platform::Screen::setSize(points);
        window = std::make_unique<platform::DeviceWindow>();
    }

    const QSet<qint64> m_renderersBefore = EngineRenderers::running();

    // Made before the stage's screen size is set: a harness sets the usual one.
    std::unique_ptr<TestHarness> m_ownHarness;

public:
    TestHarness &harness;
    std::unique_ptr<platform::DeviceWindow> window;
};
