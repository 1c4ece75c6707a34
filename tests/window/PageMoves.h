#pragma once

#include "PageScript.h"
#include "WindowStage.h"

#include "platform/ui/WebView.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <initializer_list>

// A web page moved as a person moves it in a window, and where the page says it is.
class PageMoves
{
public:
    enum class Input { Drag, Wheel };

    // A page that has not moved over this many of its frames has come to rest.
    static constexpr int restingFrames = 12;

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

    // Waits until the page rests at an offset the check accepts: its offset unchanged over a
    // run of the page's own frames, since a flick glides on after the finger has gone and moves
    // the page at every frame until it stops, however slowly the machine draws them.
    static bool restsAt(platform::WebView *web, const std::function<bool(int)> &accepted)
    {
        // From the first question on, the page counts its frames since its offset last changed.
        const QString frames = QStringLiteral(
            "(function(){var rest=window.__rest;if(!rest){rest=window.__rest={y:scrollY,still:0};"
            "var frame=function(){if(scrollY!==rest.y){rest.y=scrollY;rest.still=0;}else{++rest.still;}"
            "requestAnimationFrame(frame);};requestAnimationFrame(frame);}"
            "return rest.still+' '+Math.round(rest.y);})()");
        return PageScript::answers(web, frames, [&](const QString &answer) {
            const QStringList counts = answer.split(QLatin1Char(' '));
            return counts.size() == 2 && counts.at(0).toInt() >= restingFrames && accepted(counts.at(1).toInt());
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
