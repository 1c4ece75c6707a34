#include "Finger.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace platform;

class ScrollViewTest : public WindowedTest
{
    Q_OBJECT

private:
    ScrollView *showScrollView(const QSizeF &contentSize)
    {
        auto *scrollView = new ScrollView(QRectF(0, 64, 320, 400));
        scrollView->setContentSize(contentSize);
        m_root->addSubview(scrollView);
        return scrollView;
    }

private slots:
    void pagingComesToRestOnAPage_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("dragX");
        QTest::addColumn<bool>("flick");
        QTest::addColumn<int>("page");
        QTest::newRow("slow drag under half a page springs back") << 0 << -120 << false << 0;
        QTest::newRow("slow drag over half a page turns it") << 0 << -200 << false << 1;
        QTest::newRow("short flick turns it") << 1 << -60 << true << 2;
        QTest::newRow("flick back") << 1 << 60 << true << 0;
        QTest::newRow("flick past the last page stays on it") << 2 << -60 << true << 2;
        QTest::newRow("slow drag before the first page springs back") << 0 << 200 << false << 0;
    }

    void pagingComesToRestOnAPage()
    {
        QFETCH(int, startPage);
        QFETCH(int, dragX);
        QFETCH(bool, flick);
        QFETCH(int, page);
        ScrollView *pages = showScrollView(QSizeF(3 * 320, 400));
        pages->setPagingEnabled(true);
        pages->setContentOffset(QPointF(320.0 * startPage, 0));
        QStringList calls;
        ScrollViewDelegate delegate;
        delegate.scrollViewWillBeginDragging = [&](ScrollView *) { calls.append("willBeginDragging"); };
        delegate.scrollViewDidEndDragging = [&](ScrollView *, bool) { calls.append("didEndDragging"); };
        delegate.scrollViewDidEndDecelerating = [&](ScrollView *) { calls.append("didEndDecelerating"); };
        pages->setDelegate(delegate);

        const QPoint from(160, 200);
        if (flick)
            Touch::swipe(pages, from, from + QPoint(dragX, 0), 4);
        else
            Finger::drag(pages, from, from + QPoint(dragX, 0), 12, 16, 120);
        QTRY_VERIFY(Scrolling::isResting(pages));
        QCOMPARE(pages->contentOffset(), QPointF(320.0 * page, 0));
        QCOMPARE(calls.first(), QStringLiteral("willBeginDragging"));
        QCOMPARE(calls.at(1), QStringLiteral("didEndDragging"));
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.last(), QStringLiteral("didEndDecelerating"));
    }

    void aDragAcrossTheScrollingWayIsLeftToOthers()
    {
        ScrollView *list = showScrollView(QSizeF(320, 2000));
        int scrolled = 0;
        ScrollViewDelegate delegate;
        delegate.scrollViewDidScroll = [&](ScrollView *) { ++scrolled; };
        list->setDelegate(delegate);
        Finger::drag(list, QPoint(250, 200), QPoint(50, 210), 10, 16, 100);
        QCOMPARE(scrolled, 0);
        QCOMPARE(list->contentOffset(), QPointF(0, 0));

        Finger::drag(list, QPoint(160, 300), QPoint(160, 100), 10, 16, 100);
        QTRY_VERIFY(Scrolling::isResting(list));
        QVERIFY(scrolled > 0);
        QCOMPARE(list->contentOffset(), QPointF(0, 200));
    }

    void withoutBounceTheContentStopsAtItsEdges_data()
    {
        QTest::addColumn<bool>("bounces");
        QTest::newRow("bouncing") << true;
        QTest::newRow("not bouncing") << false;
    }

    void withoutBounceTheContentStopsAtItsEdges()
    {
        QFETCH(bool, bounces);
        ScrollView *list = showScrollView(QSizeF(320, 1000));
        list->setBounces(bounces);
        double lowest = 0;
        QObject listening;
        connect(list, &ScrollView::didScroll, &listening, [&] { lowest = qMin(lowest, list->contentOffset().y()); });
        Finger::drag(list, QPoint(160, 100), QPoint(160, 300), 10, 16, 100);
        QTRY_VERIFY(Scrolling::isResting(list));
        QCOMPARE(lowest < -50, bounces);
        QCOMPARE(list->contentOffset().y(), 0.0);
    }

    void scrollRectToVisibleMovesTheLeast_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("already in view") << 50.0 << QRectF(0, 100, 50, 50) << QPointF(0, 50);
        QTest::newRow("below the view") << 300.0 << QRectF(0, 800, 50, 50) << QPointF(0, 450);
        QTest::newRow("above the view") << 300.0 << QRectF(0, 100, 50, 50) << QPointF(0, 100);
        QTest::newRow("right of the view, clamped to the content") << 300.0 << QRectF(900, 350, 320, 20) << QPointF(680, 300);
    }

    void scrollRectToVisibleMovesTheLeast()
    {
        QFETCH(double, start);
        QFETCH(QRectF, rect);
        QFETCH(QPointF, offset);
        ScrollView *view = showScrollView(QSizeF(1000, 1000));
        view->setContentOffset(QPointF(0, start));
        int animationsEnded = 0;
        ScrollViewDelegate delegate;
        delegate.scrollViewDidEndScrollingAnimation = [&](ScrollView *) { ++animationsEnded; };
        view->setDelegate(delegate);
        view->scrollRectToVisible(rect, true);
        QTRY_COMPARE(animationsEnded, 1);
        QCOMPARE(view->contentOffset(), offset);
    }

    void subviewsLiveInTheContent()
    {
        ScrollView *view = showScrollView(QSizeF(320, 2000));
        auto *late = new View(QRectF(10, 600, 200, 20), view);
        auto *added = new View(QRectF(10, 700, 200, 20));
        view->addSubview(added);
        QTRY_COMPARE(late->parentWidget(), view->contentWidget());
        QCOMPARE(added->parentWidget(), view->contentWidget());
        QCOMPARE(late->frame(), QRectF(10, 600, 200, 20));
        view->setContentOffset(QPointF(0, 500));
        QCOMPARE(late->mapTo(view, QPoint(0, 0)), QPoint(10, 100));
        QCOMPARE(added->mapTo(view, QPoint(0, 0)), QPoint(10, 200));
        QCOMPARE(view->viewWithTag(0), view);
    }
};

PORTAL_TEST(ScrollViewTest)
#include "ScrollViewTest.moc"
