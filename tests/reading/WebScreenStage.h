#pragma once

#include "DeviceStage.h"
#include "PageScript.h"
#include "SamplePdf.h"
#include "Touch.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

// A device window whose root navigation holds a plain screen, in a fresh test world whose
// portal serves the pages a test adds.
struct WebScreenStage : DeviceStage
{
    WebScreenStage()
    {
        navigation = new platform::NavigationController(new platform::ViewController);
        showRoot(navigation);
    }

    void servePage(const QString &path, const QString &title, const QString &body = {})
    {
        const QByteArray page = QStringLiteral("<html><head><meta charset='utf-8'><title>%1</title></head>"
                                               "<body style='margin:0'>%2</body></html>")
                                    .arg(title, body)
                                    .toUtf8();
        harness.portal().addRoute(path, [page](const PostedRequest &) { return RouteReply::html(page); });
    }

    // A page whose link to the target fills its top 200 points, for a finger to follow.
    void serveLinkingPage(const QString &path, const QString &title, const QString &target)
    {
        servePage(path, title, QStringLiteral("<a href='%1' style='display:block;height:200px'>%2</a>").arg(target, title));
    }

    void servePdf(const QString &path)
    {
        const QByteArray pdf = SamplePdf::document(QStringLiteral("土地变更调查办事指南"));
        harness.portal().addRoute(path, [pdf](const PostedRequest &) { return RouteReply::file(pdf, "application/pdf"); });
    }

    // Pushes the screen on the root navigation, without animation; true once it is on screen.
    bool push(platform::ViewController *screen)
    {
        navigation->pushViewController(screen, false);
        return Touch::waitFor([screen] { return screen->isOnScreen(); });
    }

    // Waits until the page shown has painted its content: the engine drops a finger's touches on
    // a page that was followed to until then.
    static bool waitForPaint(platform::WebView *view)
    {
        // Asked in turn, not from inside a wait: each answer takes a wait of its own.
        const QDeadlineTimer deadline(Patience::milliseconds);
        while (!deadline.hasExpired()) {
            if (PageScript::evaluate(view, QStringLiteral("performance.getEntriesByName('first-contentful-paint').length")) == QLatin1String("1"))
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    QPointer<platform::NavigationController> navigation;
};
