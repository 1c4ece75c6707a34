#pragma once

#include "PageScript.h"
#include "WindowStage.h"

#include "platform/ui/WebView.h"

#include <QElapsedTimer>
#include <QString>
#include <QTest>

#include <initializer_list>

// A web page moved as a person moves it in a window, and where the page says it is.
class PageMoves
{
public:
    enum class Input { Drag, Wheel };

    static constexpr int restingMilliseconds = 250;

    static QString inputName(Input input) { return input == Input::Drag ? QStringLiteral("drag") : QStringLiteral("wheel"); }

    // A test's table: each screen kind moved by each input.
    static void addRows(std::initializer_list<const char *> screenKinds)
    {
        QTest::addColumn<QString>("screenKind");
        QTest::addColumn<int>("input");
        for (const char *screenKind : screenKinds) {
            for (Input input : {Input::Drag, Input::Wheel})
                QTest::addRow("%s by %s", screenKind, qPrintable(inputName(input))) << QString::fromLatin1(screenKind) << int(input);
        }
    }

    // How far the page is scrolled down, in its own pixels; -1 when it does not answer.
    static int offset(platform::WebView *web)
    {
        const QString answer = PageScript::evaluate(web, QStringLiteral("String(Math.round(window.scrollY))"));
        bool ok = false;
        const int value = answer.toInt(&ok);
        return ok ? value : -1;
    }

    // Waits until the page rests, its offset unchanged for a while, at an offset the check
    // accepts: a flick glides on after the finger has gone.
    static bool restsAt(platform::WebView *web, const std::function<bool(int)> &accepted)
    {
        int last = -2;
        QElapsedTimer unchanged;
        unchanged.start();
        return PageScript::answers(web, QStringLiteral("String(Math.round(window.scrollY))"), [&](const QString &answer) {
            const int now = answer.toInt();
            if (now != last) {
                last = now;
                unchanged.restart();
            }
            return unchanged.elapsed() >= restingMilliseconds && accepted(now);
        });
    }

    // Moves the page's content up from the middle of the web view: a slow drag of 200 points, or
    // five notches of the wheel.
    static bool moveUp(WindowStage &stage, platform::WebView *web, Input input)
    {
        // A busy engine may lay the page out as scrollable a while after it has loaded.
        if (!PageScript::answers(web, QStringLiteral("String(document.scrollingElement.scrollHeight > window.innerHeight)"),
                                 QStringLiteral("true")))
            return false;
        const QPoint middle = stage.pointOf(web);
        if (input == Input::Wheel)
            return stage.hand->wheel(middle, -5);
        return stage.hand->drag(middle + QPoint(0, 100), middle - QPoint(0, 100), 20, 16);
    }
};
