#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace platform;

namespace {
// The pointer moving with no button held, as a mouse does between two touches.
void hover(QWidget *window, QPoint at)
{
    QWidget *under = window->childAt(at);
    QWidget *target = under ? under : window;
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(window, QPointF(at)), window->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// A finger down on the view under the window's point, moving on it in steps, as the window
// system delivers a touch: the pressed view keeps it.
QWidget *pressAt(QWidget *window, QPoint at)
{
    QWidget *target = window->childAt(at);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
    return target;
}

void moveOn(QWidget *target, QWidget *window, QPoint from, QPoint to)
{
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(target, target->mapFrom(window, from + (to - from) * i / 8));
}

bool dragging(const GestureRecognizer *recognizer)
{
    return recognizer->state() == GestureRecognizer::State::Began || recognizer->state() == GestureRecognizer::State::Changed;
}
} // namespace

// One touch among the recognizers of nested views: the deepest view's drag wins over the
// views around it, whichever was made first, and a drag always ends, however the touch ends.
class GestureArbitrationTest : public WindowedTest
{
    Q_OBJECT

private:
    // A three-page sideways pager at its middle page, a tall list on that page.
    struct Pager
    {
        ScrollView *pages;
        ScrollView *list;
        Button *button;
    };

    Pager showPagerWithList()
    {
        auto *pages = new ScrollView(QRectF(0, 64, 320, 400));
        pages->setContentSize(QSizeF(3 * 320, 400));
        pages->setPagingEnabled(true);
        pages->setContentOffset(QPointF(320, 0));
        m_root->addSubview(pages);
        auto *list = new ScrollView(QRectF(320, 0, 320, 400));
        list->setContentSize(QSizeF(320, 1200));
        pages->addSubview(list);
        auto *button = new Button(QRectF(10, 10, 100, 40));
        list->addSubview(button);
        return {pages, list, button};
    }

private slots:
    void pointerMovesAfterAChildDragLeaveThePagerStill_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::newRow("drag up the list") << QPoint(160, 200);
        QTest::newRow("pull the list down") << QPoint(160, 460);
    }

    void pointerMovesAfterAChildDragLeaveThePagerStill()
    {
        QFETCH(QPoint, to);
        const Pager pager = showPagerWithList();
        QSignalSpy taps(pager.button, &Button::touchUpInside);
        Touch::swipe(m_window.get(), QPoint(160, 330), to);
        QVERIFY(!dragging(pager.list->panGestureRecognizer()));
        QTRY_VERIFY(!pager.list->isDecelerating());
        QCOMPARE(pager.pages->contentOffset(), QPointF(320, 0));

        hover(m_window.get(), QPoint(90, 330));
        hover(m_window.get(), QPoint(60, 320));
        QVERIFY(!dragging(pager.pages->panGestureRecognizer()));
        QCOMPARE(pager.pages->contentOffset(), QPointF(320, 0));

        pager.list->setContentOffset(QPointF(0, 0));
        Touch::tap(m_window.get(), QPoint(60, 64 + 35));
        QCOMPARE(taps.count(), 1);
    }

    void childDragIsNotTakenByTheViewsAround_data()
    {
        QTest::addColumn<bool>("outerMadeLast");
        QTest::newRow("outer recognizer made first") << false;
        QTest::newRow("outer recognizer made last") << true;
    }

    void childDragIsNotTakenByTheViewsAround()
    {
        QFETCH(bool, outerMadeLast);
        PanGestureRecognizer *outer = nullptr;
        auto makeOuter = [&] {
            // A side menu's pan over the whole screen: it takes any sideways drag left to it.
            outer = new PanGestureRecognizer(m_root);
            outer->setShouldBegin([&outer](GestureRecognizer *) {
                const QPointF move = outer->translationInView();
                return std::abs(move.x()) > std::abs(move.y());
            });
        };
        if (!outerMadeLast)
            makeOuter();
        auto *banner = new ScrollView(QRectF(0, 64, 320, 160));
        banner->setContentSize(QSizeF(3 * 320, 160));
        banner->setPagingEnabled(true);
        m_root->addSubview(banner);
        if (outerMadeLast)
            makeOuter();
        QSignalSpy outerSteps(outer, &GestureRecognizer::triggered);

        Touch::swipe(m_window.get(), QPoint(280, 140), QPoint(60, 150));
        QCOMPARE(outerSteps.count(), 0);
        QTRY_COMPARE(banner->contentOffset(), QPointF(320, 0));

        // Across the way the banner scrolls, the drag is the outer one's.
        Touch::swipe(m_window.get(), QPoint(160, 300), QPoint(160, 420));
        Touch::swipe(m_window.get(), QPoint(60, 140), QPoint(60, 220));
        QCOMPARE(outerSteps.count(), 0);
        Touch::swipe(m_window.get(), QPoint(60, 300), QPoint(260, 300));
        QVERIFY(outerSteps.count() > 0);
        QCOMPARE(outer->state(), GestureRecognizer::State::Ended);
    }

    void dragEndsWhenThePressedViewGoes()
    {
        const Pager pager = showPagerWithList();
        QPointer<Button> button = pager.button;
        PanGestureRecognizer *pan = pager.list->panGestureRecognizer();
        QWidget *pressed = pressAt(m_window.get(), QPoint(60, 64 + 30));
        QCOMPARE(pressed, button.data());
        moveOn(pressed, m_window.get(), QPoint(60, 64 + 30), QPoint(60, 64 + 90));
        QVERIFY(dragging(pan));
        // A list reloading under the finger drops the row that was pressed.
        delete button;
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 64 + 90));
        QCOMPARE(pan->state(), GestureRecognizer::State::Ended);
        QVERIFY(!pager.list->isDragging());
    }

    void releaseNobodySawCancelsTheDrag()
    {
        const Pager pager = showPagerWithList();
        PanGestureRecognizer *pan = pager.list->panGestureRecognizer();
        QWidget *pressed = pressAt(m_window.get(), QPoint(160, 330));
        moveOn(pressed, m_window.get(), QPoint(160, 330), QPoint(160, 250));
        QVERIFY(dragging(pan));
        hover(m_window.get(), QPoint(150, 240));
        QCOMPARE(pan->state(), GestureRecognizer::State::Cancelled);
        QVERIFY(!pager.list->isDragging());
        QCOMPARE(pager.pages->contentOffset(), QPointF(320, 0));
        // The late release belongs to no touch.
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, pressed->mapFrom(m_window.get(), QPoint(150, 240)));
        QCOMPARE(pan->state(), GestureRecognizer::State::Cancelled);
    }
};

PORTAL_TEST(GestureArbitrationTest)
#include "GestureArbitrationTest.moc"
