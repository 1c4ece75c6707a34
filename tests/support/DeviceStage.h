#pragma once

#include "ShownMessages.h"
#include "TestHarness.h"
#include "Touch.h"

#include "platform/core/Screen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"

#include <QFileInfo>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTest>

#include <algorithm>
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

    // On a busy machine a page opened while the helper process of a page that went is still
    // being taken down can wait a minute for its own: the window goes, then its pages' helpers.
    void closeWindow()
    {
        const QList<qint64> renderers = pageRenderers();
        window.reset();
        waitUntilGone(renderers);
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
    // The helper processes that draw the window's web pages.
    QList<qint64> pageRenderers() const
    {
        QList<qint64> pids;
        if (!window)
            return pids;
        for (const QObject *object : window->findChildren<QObject *>()) {
            const qint64 pid = object->inherits("QWebEnginePage") ? object->property("renderProcessPid").toLongLong() : 0;
            if (pid > 0 && !pids.contains(pid))
                pids << pid;
        }
        return pids;
    }

    static void waitUntilGone(const QList<qint64> &renderers)
    {
        const auto gone = [&renderers] {
            return std::none_of(renderers.cbegin(), renderers.cend(), [](qint64 pid) {
                return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
            });
        };
        if (!Touch::waitFor(gone, Patience::coldEngineMilliseconds))
            qWarning("The web pages' helper processes had not ended when the stage went");
    }

    DeviceStage(TestHarness *shared, QSize points)
        : m_ownHarness(shared ? nullptr : std::make_unique<TestHarness>())
        , harness(shared ? *shared : *m_ownHarness)
    {
        platform::Screen::setSize(points);
        window = std::make_unique<platform::DeviceWindow>();
    }

    // Made before the stage's screen size is set: a harness sets the usual one.
    std::unique_ptr<TestHarness> m_ownHarness;

public:
    TestHarness &harness;
    std::unique_ptr<platform::DeviceWindow> window;
};
