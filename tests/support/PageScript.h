#pragma once

#include "Touch.h"

#include "platform/ui/WebView.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// Scripts run in a web view's page, for tests whose target links the platform's views: the
// engine answers asynchronously, so each question is a wait of its own. Each wait allows a cold
// engine on a busy machine, and one that gives up says what the view was doing.
class PageScript
{
public:
    // The script's text result, or empty when the page does not answer in time.
    static QString evaluate(platform::WebView *view, const QString &script)
    {
        // An answer may still come after the wait has given up, as late as when the view goes.
        const auto answer = std::make_shared<std::optional<QString>>();
        view->stringByEvaluatingJavaScriptFromString(script, [answer](const QString &result) { *answer = result; });
        if (!Touch::waitFor([&answer] { return answer->has_value(); }, Patience::coldEngineMilliseconds))
            gaveUp(view, QStringLiteral("an answer to %1").arg(script.left(80)));
        return answer->value_or(QString());
    }

    // Asks the page in turn, not from inside a wait, until an answer is accepted.
    static bool answers(platform::WebView *view, const QString &script, const std::function<bool(const QString &)> &accepted,
                        int timeoutMs = Patience::coldEngineMilliseconds)
    {
        const QDeadlineTimer deadline(Patience::atLeast(timeoutMs));
        QString answer;
        while (!deadline.hasExpired()) {
            answer = evaluate(view, script);
            if (accepted(answer))
                return true;
            QTest::qWait(20);
        }
        gaveUp(view, QStringLiteral("an accepted answer to %1; the last was \"%2\"").arg(script.left(80), answer.left(80)));
        return false;
    }

    static bool answers(platform::WebView *view, const QString &script, const QString &expected)
    {
        return answers(view, script, [&](const QString &answer) { return answer == expected; });
    }

    // Waits until the view has loaded its first page, with the patience of an engine that may
    // have to start first. A load that ended before the wait began counts: with no load under
    // way, the view shows a page other than the engine's empty one.
    static bool waitForFirstPage(platform::WebView *view)
    {
        QSignalSpy finished(view, &platform::WebView::didFinishLoad);
        if (!view->isLoading()
            && evaluate(view, QStringLiteral("String(document.readyState === 'complete' && location.href !== 'about:blank')"))
                   == QLatin1String("true"))
            return true;
        if (Touch::waitFor([&] { return !finished.isEmpty(); }, Patience::coldEngineMilliseconds))
            return true;
        gaveUp(view, QStringLiteral("the first page"));
        return false;
    }

    // Waits for the condition on the view's loads (finished, failed, no longer loading) as long
    // as a cold engine may take.
    static bool waitForLoad(platform::WebView *view, const std::function<bool()> &condition, const QString &what)
    {
        if (Touch::waitFor(condition, Patience::coldEngineMilliseconds))
            return true;
        gaveUp(view, what);
        return false;
    }

    // Waits until the screen's page has loaded once, with the patience of an engine that may first
    // have to start a renderer for it; a wait that gives up says what the screen's view was doing.
    template <typename Screen>
    static bool waitForFirstLoad(Screen *screen, const std::function<bool()> &andThen = [] { return true; })
    {
        if (Touch::waitFor([&] { return screen->hasLoadedOnce() && andThen(); }, Patience::coldEngineMilliseconds))
            return true;
        if (const platform::WebView *view = screen->webView())
            gaveUp(view, QStringLiteral("the screen's first page"));
        return false;
    }

    static void gaveUp(const platform::WebView *view, const QString &what)
    {
        qWarning().noquote() << QStringLiteral("gave up waiting for %1; the web view: %2").arg(what, view->loadState());
    }
};
