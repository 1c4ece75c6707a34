#include "Touch.h"

#include <QTest>
#include <QWidget>

void Touch::tap(QWidget *view, QPoint at)
{
    const QPoint point = at == QPoint(-1, -1) ? view->rect().center() : at;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
}

void Touch::swipe(QWidget *view, QPoint from, QPoint to, int steps, int stepMilliseconds)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        const QPoint point = from + (to - from) * i / steps;
        QTest::mouseMove(view, point, stepMilliseconds);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to, stepMilliseconds);
}

bool Touch::waitFor(const std::function<bool()> &condition, int timeoutMilliseconds)
{
    return QTest::qWaitFor(condition, timeoutMilliseconds);
}
