#include "TestRegistry.h"
#include "Touch.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QTest>

#include <algorithm>

#include <memory>

using namespace platform;

namespace {

// A numbered page that logs its appearance calls as "n:call".
class NumberedPage : public ViewController
{
public:
    NumberedPage(int number, QStringList *log, QObject *parent = nullptr)
        : ViewController(parent)
        , m_number(number)
        , m_log(log)
    {
    }

    int number() const { return m_number; }

protected:
    void viewDidAppear(bool) override { note(QStringLiteral("didAppear")); }
    void viewDidDisappear(bool) override { note(QStringLiteral("didDisappear")); }

private:
    void note(const QString &call) { m_log->append(QString::number(m_number) + QLatin1Char(':') + call); }

    int m_number;
    QStringList *m_log;
};

int numberOf(ViewController *page)
{
    auto *numbered = dynamic_cast<NumberedPage *>(page);
    return numbered ? numbered->number() : -1;
}

// The finger through the points, a pause between moves.
void drag(QWidget *view, const QList<QPoint> &points, int stepMilliseconds)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, points.first());
    for (const QPoint &point : points.mid(1))
        QTest::mouseMove(view, point, stepMilliseconds);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, points.last(), stepMilliseconds);
}

// From x to x + distance in steps of the given size.
QList<QPoint> path(int fromX, QList<int> distances, int step)
{
    QList<QPoint> points{QPoint(fromX, 200)};
    for (int distance : distances) {
        const int start = points.last().x();
        const int steps = qMax(1, qAbs(distance) / step);
        for (int i = 1; i <= steps; ++i)
            points.append(QPoint(start + distance * i / steps, 200));
    }
    return points;
}

struct Turn
{
    QList<int> previous;
    bool completed;
};

} // namespace

class PageViewControllerTest : public QObject
{
    Q_OBJECT

private:
    static constexpr int pageCount = 3;
    std::unique_ptr<DeviceWindow> m_window;
    std::unique_ptr<QObject> m_keeper;
    QPointer<PageViewController> m_pager;
    QStringList m_log;
    QStringList m_asked;
    QList<Turn> m_turns;
    QList<QPointer<NumberedPage>> m_kept;

    // Pages made fresh on every question, as a reader does, or kept by the data source, as a
    // tab pager does.
    ViewController *page(int number, bool kept)
    {
        if (number < 0 || number >= pageCount)
            return nullptr;
        if (!kept)
            return new NumberedPage(number, &m_log);
        if (!m_kept.value(number))
            m_kept[number] = new NumberedPage(number, &m_log, m_keeper.get());
        return m_kept[number];
    }

    PageViewController *showPager(int first, bool kept)
    {
        m_pager = new PageViewController;
        PageViewControllerDataSource source;
        source.viewControllerBeforeViewController = [this, kept](PageViewController *, ViewController *shown) {
            m_asked.append(QStringLiteral("before %1").arg(numberOf(shown)));
            return page(numberOf(shown) - 1, kept);
        };
        source.viewControllerAfterViewController = [this, kept](PageViewController *, ViewController *shown) {
            m_asked.append(QStringLiteral("after %1").arg(numberOf(shown)));
            return page(numberOf(shown) + 1, kept);
        };
        m_pager->setDataSource(source);
        PageViewControllerDelegate delegate;
        delegate.didFinishAnimating = [this](PageViewController *, bool finished, const QList<ViewController *> &previous, bool completed) {
            QVERIFY(finished);
            QList<int> numbers;
            for (ViewController *each : previous)
                numbers.append(numberOf(each));
            m_turns.append(Turn{numbers, completed});
        };
        m_pager->setDelegate(delegate);
        m_pager->setViewControllers({page(first, kept)}, PageViewController::NavigationDirection::Forward, false);
        m_window->setRootViewController(m_pager);
        m_log.clear();
        return m_pager;
    }

    bool atRest(PageViewController *pager)
    {
        ScrollView *scroll = pager->scrollView();
        return Touch::waitFor([scroll] {
            return !scroll->isDragging() && !scroll->isDecelerating() && scroll->contentOffset() == QPointF(320, 0);
        });
    }

    int shownNumber() const { return m_pager->viewControllers().isEmpty() ? -1 : numberOf(m_pager->viewControllers().first()); }

private slots:
    void init()
    {
        m_window = std::make_unique<DeviceWindow>();
        m_window->show();
        m_keeper = std::make_unique<QObject>();
        m_kept = QList<QPointer<NumberedPage>>(pageCount);
        m_log.clear();
        m_asked.clear();
        m_turns.clear();
    }

    void cleanup()
    {
        m_window.reset();
        m_keeper.reset();
    }

    void turnsPagesByDragging_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("stepMilliseconds");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("turn");

        const QStringList afterFirst{QStringLiteral("after 1")};
        QTest::newRow("fling forward") << 1 << QList<int>{-120} << 16 << false << 2 << afterFirst << "completed";
        QTest::newRow("fling backward") << 1 << QList<int>{120} << 16 << false << 0 << QStringList{"before 1"} << "completed";
        QTest::newRow("past half-way, slowly") << 1 << QList<int>{-200} << 40 << true << 2 << afterFirst << "completed";
        QTest::newRow("abandoned half-way") << 1 << QList<int>{-180, 120} << 40 << false << 1 << afterFirst << "abandoned";
        QTest::newRow("abandoned, kept pages") << 1 << QList<int>{-180, 120} << 40 << true << 1 << afterFirst << "abandoned";
        QTest::newRow("nothing before the first page") << 0 << QList<int>{150} << 16 << false << 0 << QStringList{"before 0"} << "";
        QTest::newRow("nothing after the last page") << 2 << QList<int>{-150} << 16 << false << 2 << QStringList{"after 2"} << "";
        QTest::newRow("turning back over the start") << 1 << QList<int>{-60, 100} << 16 << false << 0
                                                     << QStringList{"after 1", "before 1"} << "completed";
    }

    void turnsPagesByDragging()
    {
        QFETCH(int, first);
        QFETCH(QList<int>, moves);
        QFETCH(int, stepMilliseconds);
        QFETCH(bool, kept);
        QFETCH(int, shown);
        QFETCH(QStringList, asked);
        QFETCH(QString, turn);
        PageViewController *pager = showPager(first, kept);
        QPointer<ViewController> firstPage = pager->viewControllers().first();

        drag(pager->scrollView(), path(160, moves, 10), stepMilliseconds);
        QVERIFY(atRest(pager));

        QCOMPARE(shownNumber(), shown);
        QCOMPARE(m_asked, asked);
        QVERIFY(pager->viewControllers().first()->view()->isVisible());
        QCOMPARE(pager->viewControllers().first()->view()->frame(), QRectF(320, 0, 320, 568));
        if (turn.isEmpty()) {
            QVERIFY(m_turns.isEmpty());
            QVERIFY(m_log.isEmpty());
            return;
        }
        QCOMPARE(m_turns.size(), 1);
        QCOMPARE(m_turns.first().previous, QList<int>{first});
        QCOMPARE(m_turns.first().completed, turn == QLatin1String("completed"));
        if (turn == QLatin1String("completed")) {
            QCOMPARE(m_log, (QStringList{QStringLiteral("%1:didDisappear").arg(first), QStringLiteral("%1:didAppear").arg(shown)}));
            // A page the pager made its own goes once it is off screen; one the data source
            // keeps stays the data source's.
            if (kept)
                QVERIFY(firstPage && firstPage->parent() == m_keeper.get());
            else
                QVERIFY(Touch::waitFor([&] { return firstPage.isNull(); }));
        } else {
            QVERIFY(m_log.isEmpty());
            QCOMPARE(pager->viewControllers().first(), firstPage.data());
            if (kept)
                QVERIFY(m_kept.at(first + 1) && !m_kept.at(first + 1)->view()->isVisible());
        }
    }

    void setsThePageInADirection_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("enteringX");
        QTest::newRow("forward, animated") << true << int(PageViewController::NavigationDirection::Forward) << 640.0;
        QTest::newRow("reverse, animated") << true << int(PageViewController::NavigationDirection::Reverse) << 0.0;
        QTest::newRow("at once") << false << int(PageViewController::NavigationDirection::Forward) << 320.0;
    }

    void setsThePageInADirection()
    {
        QFETCH(bool, animated);
        QFETCH(int, direction);
        QFETCH(double, enteringX);
        PageViewController *pager = showPager(0, true);
        ViewController *target = page(2, true);
        QList<bool> completions;
        pager->setViewControllers({target}, static_cast<PageViewController::NavigationDirection>(direction), animated,
                                  [&](bool finished) { completions.append(finished); });
        QCOMPARE(target->view()->frame().x(), enteringX);
        QVERIFY(atRest(pager));
        QVERIFY(Touch::waitFor([&] { return !completions.isEmpty(); }));
        QCOMPARE(completions, QList<bool>{true});
        QCOMPARE(pager->viewControllers(), QList<ViewController *>{target});
        QCOMPARE(target->view()->frame(), QRectF(320, 0, 320, 568));
        QCOMPARE(m_log, (QStringList{"0:didDisappear", "2:didAppear"}));
        // Turns made by code are not the user's: the delegate hears nothing of them.
        QVERIFY(m_turns.isEmpty());
        QVERIFY(m_asked.isEmpty());
    }

    void screensCanWatchTheInnerScrollView()
    {
        PageViewController *pager = showPager(0, false);
        ScrollView *scroll = pager->scrollView();
        QCOMPARE(pager->view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(), scroll);

        // A tab pager puts itself in front of the page controller's own scroll delegate.
        const ScrollViewDelegate original = scroll->delegate();
        QVERIFY(original.scrollViewDidScroll && original.scrollViewDidEndDecelerating);
        QList<double> pagesOffset;
        ScrollViewDelegate watching = original;
        watching.scrollViewDidScroll = [&](ScrollView *view) {
            original.scrollViewDidScroll(view);
            pagesOffset.append(view->contentOffset().x() / view->bounds().width());
        };
        scroll->setDelegate(watching);

        Touch::swipe(scroll, QPoint(300, 200), QPoint(100, 200));
        QVERIFY(atRest(pager));
        QCOMPARE(shownNumber(), 1);
        QVERIFY(pagesOffset.size() > 3);
        QVERIFY(*std::max_element(pagesOffset.cbegin(), pagesOffset.cend()) == 2.0);
        QVERIFY(*std::min_element(pagesOffset.cbegin(), pagesOffset.cend()) == 1.0);
        QCOMPARE(pagesOffset.last(), 1.0);
        QCOMPARE(m_turns.size(), 1);
    }
};

PORTAL_TEST(PageViewControllerTest)
#include "PageViewControllerTest.moc"
