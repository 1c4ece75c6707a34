#include "TestRegistry.h"
#include "Touch.h"
#include "ViewStage.h"

#include "widgets/ViewPagerController.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"

#include <QPointer>

using namespace platform;

namespace {
// A screen's tabbed content: column names as tab labels, one numbered page per column made on
// demand (none for the columns in `withoutPage`), and a log of what the pager asked and told.
struct Columns
{
    QStringList names;
    double fontSize = 20;
    QList<unsigned> withoutPage;
    QMap<unsigned, int> pagesAsked;
    QList<unsigned> changes;
    QList<QPair<QString, unsigned>> labelChanges;

    void attach(ViewPagerController *pager)
    {
        ViewPagerDataSource source;
        source.numberOfTabsForViewPager = [this](ViewPagerController *) { return unsigned(names.size()); };
        source.viewForTabAtIndex = [this](ViewPagerController *, unsigned index) {
            auto *label = new Label;
            label->setFont(Font::systemFontOfSize(fontSize));
            label->setText(names.value(index));
            return label;
        };
        source.contentViewControllerForTabAtIndex = [this](ViewPagerController *, unsigned index) -> ViewController * {
            ++pagesAsked[index];
            if (withoutPage.contains(index))
                return nullptr;
            auto *page = new ViewController;
            page->setTitle(names.value(index));
            return page;
        };
        pager->setDataSource(source);
        ViewPagerDelegate delegate;
        delegate.didChangeTabToIndex = [this](ViewPagerController *, unsigned index) { changes.append(index); };
        delegate.labelDidChangeTabToIndex = [this](Label *label, unsigned index) {
            label->setTextColor(TabView::selectedColor());
            labelChanges.append({label->text(), index});
        };
        pager->setDelegate(delegate);
    }
};

QString shownTitle(ViewPagerController *pager)
{
    const QList<ViewController *> shown = pager->pageViewController()->viewControllers();
    return shown.isEmpty() ? QStringLiteral("none") : shown.first()->title();
}

QList<double> tabXs(ViewPagerController *pager)
{
    QList<double> xs;
    for (TabView *tab : pager->tabs())
        xs.append(tab->frame().x());
    return xs;
}

QList<double> tabWidths(ViewPagerController *pager)
{
    QList<double> widths;
    for (TabView *tab : pager->tabs())
        widths.append(tab->frame().width());
    return widths;
}

int selectedTab(ViewPagerController *pager)
{
    const QList<TabView *> tabs = pager->tabs();
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i)->isSelected())
            return i;
    }
    return -1;
}

bool pagesAtRest(ViewPagerController *pager)
{
    ScrollView *scroll = pager->pageViewController()->scrollView();
    return !scroll->isDragging() && !scroll->isDecelerating() && scroll->contentOffset().x() == scroll->bounds().width();
}

// Waits for a tapped tab's page turn to end, and for the quiet re-show queued after it.
bool turnEnded(ViewPagerController *pager)
{
    const auto ended = [pager] { return !pager->isAnimatingToTab() && pagesAtRest(pager); };
    if (!Touch::waitFor(ended))
        return false;
    QCoreApplication::processEvents();
    return ended();
}
} // namespace

class ViewPagerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ViewStage> m_stage;
    std::unique_ptr<ViewPagerController> m_pager;
    Columns m_columns;

    ViewPagerController *showPager(const QStringList &names, const std::function<void(ViewPagerController *)> &options = {})
    {
        m_columns.names = names;
        m_pager = std::make_unique<ViewPagerController>();
        m_columns.attach(m_pager.get());
        if (options)
            options(m_pager.get());
        m_stage->view->addSubview(m_pager->view());
        return m_pager.get();
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<ViewStage>();
        QVERIFY(m_stage->ready());
        m_columns = Columns();
    }

    void cleanup()
    {
        m_pager.reset();
        m_stage.reset();
    }

    void tabsAreSizedByTheirText()
    {
        // Chinese characters at 20 points are about 20 points wide each: labels of 40, 60, 40,
        // 80 and 20 points, measured unrounded.
        const QStringList names{"要闻", "新闻稿", "图片", "政策解读", "视"};
        const QList<double> example{70, 90, 70, 110, 50};
        ViewPagerController *pager = showPager(names);

        QCOMPARE(pager->tabCount(), 5u);
        double x = 0;
        for (int i = 0; i < names.size(); ++i) {
            const double text = TextMeasurement::boundingSize(names.at(i), Font::systemFontOfSize(20), QSizeF(500, 60)).width();
            const QRectF frame = pager->tabs().at(i)->frame();
            QCOMPARE(frame.width(), text + 30);
            QVERIFY(qAbs(frame.width() - example.at(i)) < 0.1);
            QCOMPARE(frame.x(), x);
            x += frame.width();
        }
        QVERIFY(qAbs(pager->tabs().at(4)->frame().x() - 340) < 0.5);
        QCOMPARE(pager->tabsView()->contentSize(), QSizeF(x, 40));
        QVERIFY(qAbs(x - 390) < 0.5);
        for (TabView *tab : pager->tabs()) {
            QCOMPARE(tab->frame().height(), 40.0);
            QCOMPARE(tab->bottomBorder()->frame(), QRectF(0, 39, tab->frame().width(), 1));
            auto *label = tab->findChild<Label *>();
            QCOMPARE(label->frame().center(), tab->bounds().center());
        }
        // Only the start page is built.
        QCOMPARE(m_columns.pagesAsked.keys(), QList<unsigned>({0}));
    }

    void fixedTabSize()
    {
        ViewPagerController *pager = showPager({"举报须知", "我要举报"}, [](ViewPagerController *p) { p->setHeaderLabelSize(QSizeF(160, 40)); });
        QCOMPARE(tabWidths(pager), QList<double>({160, 160}));
        QCOMPARE(tabXs(pager), QList<double>({0, 160}));
        for (TabView *tab : pager->tabs()) {
            QCOMPARE(tab->frame().height(), 40.0);
            QCOMPARE(tab->findChild<Label *>()->frame().center(), QPointF(80, 20));
        }
    }

    void layout_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<double>("tabOffset");
        QTest::addColumn<double>("tabLocation");
        QTest::addColumn<QRectF>("pagerFrame");
        QTest::addColumn<QRectF>("strip");
        QTest::addColumn<QRectF>("pages");
        QTest::newRow("under the top bar") << QString() << 0.0 << 1.0 << QRectF(0, 64, 320, 504) << QRectF(0, 0, 320, 40)
                                           << QRectF(0, 40, 320, 464);
        QTest::newRow("under the search box") << QStringLiteral("属于检索") << 0.0 << 1.0 << QRectF(0, 103, 320, 465)
                                              << QRectF(0, 0, 320, 40) << QRectF(0, 40, 320, 425);
        QTest::newRow("strip moved down") << QString() << 64.0 << 1.0 << QRectF(0, 64, 320, 504) << QRectF(0, 64, 320, 40)
                                          << QRectF(0, 104, 320, 400);
        QTest::newRow("strip at the bottom") << QString() << 0.0 << 0.0 << QRectF(0, 64, 320, 504) << QRectF(0, 464, 320, 40)
                                             << QRectF(0, 0, 320, 504);
    }

    void layout()
    {
        QFETCH(QString, isFrom);
        QFETCH(double, tabOffset);
        QFETCH(double, tabLocation);
        QFETCH(QRectF, pagerFrame);
        QFETCH(QRectF, strip);
        QFETCH(QRectF, pages);
        ViewPagerController *pager = showPager({"要闻", "政务", "服务"}, [&](ViewPagerController *p) {
            p->setIsFrom(isFrom);
            p->setTabOffset(tabOffset);
            p->setTabLocation(tabLocation);
        });
        QCOMPARE(pager->view()->frame(), pagerFrame);
        QCOMPARE(pager->tabsView()->frame(), strip);
        QCOMPARE(pager->contentView()->frame(), pages);
        QCOMPARE(pager->contentView()->tag(), 34);
        QCOMPARE(pager->contentView(), pager->pageViewController()->view());
        QCOMPARE(pager->tabsView()->backgroundColor(), QColor::fromRgbF(1, 1, 1, 0.75f));
        QCOMPARE(pager->contentView()->backgroundColor(), QColor::fromRgbF(248 / 255.0f, 248 / 255.0f, 248 / 255.0f, 0.75f));
    }

    void startTab_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<unsigned>>("changes");
        QTest::addColumn<int>("labelMessages");
        QTest::newRow("first of three") << QStringList{"要闻", "政务", "服务"} << 0.0 << "要闻" << 0 << QList<unsigned>{0} << 1;
        QTest::newRow("second of three") << QStringList{"要闻", "政务", "服务"} << 1.0 << "政务" << 1 << QList<unsigned>{1} << 1;
        QTest::newRow("second of one") << QStringList{"要闻"} << 1.0 << "" << -1 << QList<unsigned>{1} << 0;
        QTest::newRow("no tabs") << QStringList() << 0.0 << "" << -1 << QList<unsigned>{0} << 0;
    }

    void startTab()
    {
        QFETCH(QStringList, names);
        QFETCH(double, start);
        QFETCH(QString, shown);
        QFETCH(int, selected);
        QFETCH(QList<unsigned>, changes);
        QFETCH(int, labelMessages);
        ViewPagerController *pager = showPager(names, [&](ViewPagerController *p) { p->setStartFromSecondTab(start); });

        QCOMPARE(pager->activeTabIndex(), unsigned(start));
        QCOMPARE(shownTitle(pager), shown);
        QCOMPARE(selectedTab(pager), selected);
        QCOMPARE(m_columns.changes, changes);
        QCOMPARE(m_columns.labelChanges.size(), labelMessages);
        QCOMPARE(pager->tabs().size(), names.size());
        QCOMPARE(pager->contents().size(), names.size());
    }

    void tappingATabTurnsToItsPage()
    {
        ViewPagerController *pager = showPager({"要闻", "政务", "服务", "互动", "专题"});
        m_columns.labelChanges.clear();

        Touch::tap(pager->tabs().at(3));
        // The strip and the delegate do not wait for the page.
        QCOMPARE(m_columns.labelChanges, (QList<QPair<QString, unsigned>>{{"互动", 3}}));
        QVERIFY(pager->isAnimatingToTab());
        QCOMPARE(selectedTab(pager), 3);
        QCOMPARE(pager->tabs().at(3)->bottomBorder()->backgroundColor(), QColor(49, 104, 183));
        QCOMPARE(pager->tabs().at(0)->bottomBorder()->backgroundColor(), QColor(Qt::white));
        QCOMPARE(pager->tabs().at(0)->findChild<Label *>()->textColor(), QColor(Qt::black));

        QVERIFY(turnEnded(pager));
        QCOMPARE(shownTitle(pager), QStringLiteral("互动"));
        // Only the tapped page was built on the way.
        QCOMPARE(m_columns.pagesAsked.keys(), QList<unsigned>({0, 3}));
        QPointer<ViewController> third = pager->contents().at(3);

        Touch::tap(pager->tabs().at(1));
        QVERIFY(turnEnded(pager));
        QCOMPARE(shownTitle(pager), QStringLiteral("政务"));
        Touch::tap(pager->tabs().at(3));
        QVERIFY(turnEnded(pager));
        // A page once built is kept, with its state, until the next reload.
        QCOMPARE(pager->contents().at(3), third.data());
        QCOMPARE(m_columns.pagesAsked.value(3), 1);
    }

    void tappingTheActiveTabLeavesSwipesFollowed()
    {
        ViewPagerController *pager = showPager({"要闻动态", "政务公开", "办事服务", "互动交流", "专题专栏", "图片新闻"});
        ScrollView *strip = pager->tabsView();
        QVERIFY(strip->contentSize().width() > strip->bounds().width());

        Touch::tap(pager->tabs().at(0));
        QVERIFY(!pager->isAnimatingToTab());
        QCOMPARE(m_columns.changes.last(), 0u);

        // A drag of the pages moves the strip with the finger.
        ScrollView *pages = pager->pageViewController()->scrollView();
        QTest::mousePress(pages, Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
        QList<double> stripOffsets;
        // Past half a page, so that it turns whatever the pace.
        for (int x = 240; x >= 70; x -= 10) {
            QTest::mouseMove(pages, QPoint(x, 200), 30);
            stripOffsets.append(strip->contentOffset().x());
        }
        QVERIFY(stripOffsets.last() > 0);
        QTest::mouseRelease(pages, Qt::LeftButton, Qt::NoModifier, QPoint(70, 200), 30);
        QVERIFY(Touch::waitFor([&] { return pagesAtRest(pager); }));
        QCOMPARE(pager->activeTabIndex(), 1u);
        QCOMPARE(shownTitle(pager), QStringLiteral("政务公开"));
        QCOMPARE(m_columns.labelChanges.last(), (QPair<QString, unsigned>{"政务公开", 1}));
    }

    void swipingPastTheFirstPageTurnsNothing()
    {
        ViewPagerController *pager = showPager({"要闻", "政务", "服务"});
        Touch::swipe(pager->pageViewController()->scrollView(), QPoint(60, 200), QPoint(220, 200), 10, 16);
        QVERIFY(Touch::waitFor([&] { return pagesAtRest(pager); }));
        QCOMPARE(pager->activeTabIndex(), 0u);
        QCOMPARE(shownTitle(pager), QStringLiteral("要闻"));
        QCOMPARE(pager->tabsView()->contentOffset().x(), 0.0);
    }

    void aColumnWithoutPageShowsTheSameBlankPage()
    {
        m_columns.withoutPage = {2};
        ViewPagerController *pager = showPager({"要闻", "政务", "服务"});
        Touch::tap(pager->tabs().at(2));
        QVERIFY(turnEnded(pager));
        QPointer<ViewController> blank = pager->pageViewController()->viewControllers().value(0);
        QVERIFY(blank);
        QVERIFY(blank->title().isEmpty());
        QCOMPARE(blank->view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 0);

        Touch::tap(pager->tabs().at(0));
        QVERIFY(turnEnded(pager));
        Touch::tap(pager->tabs().at(2));
        QVERIFY(turnEnded(pager));
        QCOMPARE(pager->pageViewController()->viewControllers().value(0), blank.data());
        QCOMPARE(m_columns.pagesAsked.value(2), 1);
    }

    void pageViewsAreWrappedToFillThePageArea()
    {
        m_columns.names = QStringList{"举报须知", "我要举报"};
        m_pager = std::make_unique<ViewPagerController>();
        ViewPagerDataSource source;
        source.numberOfTabsForViewPager = [](ViewPagerController *) { return 2u; };
        source.viewForTabAtIndex = [this](ViewPagerController *, unsigned index) {
            auto *label = new Label;
            label->setText(m_columns.names.at(int(index)));
            return label;
        };
        source.contentViewForTabAtIndex = [](ViewPagerController *, unsigned index) {
            auto *view = new View(QRectF(0, 0, 10, 10));
            view->setTag(int(100 + index));
            return view;
        };
        m_pager->setDataSource(source);
        m_stage->view->addSubview(m_pager->view());

        View *page = m_pager->pageViewController()->viewControllers().value(0)->view();
        QCOMPARE(page->tag(), 100);
        QCOMPARE(page->frame().size(), m_pager->contentView()->bounds().size());
    }

    void reloadForgetsTabsAndPages()
    {
        ViewPagerController *pager = showPager({"要闻", "政务", "服务"});
        QPointer<ViewController> firstPage = pager->contents().at(0);
        QPointer<TabView> firstTab = pager->tabs().at(0);
        m_columns.names = QStringList{"天气", "地图"};
        m_columns.changes.clear();

        pager->reloadData();

        QCOMPARE(pager->tabCount(), 2u);
        QCOMPARE(pager->tabs().size(), 2);
        QVERIFY(pager->tabs().at(0) != firstTab);
        QCOMPARE(shownTitle(pager), QStringLiteral("天气"));
        QCOMPARE(m_columns.changes, QList<unsigned>({0}));
        QVERIFY(Touch::waitFor([&] { return firstPage.isNull() && firstTab.isNull(); }));
        QCOMPARE(pager->tabsView()->contentWidget()->findChildren<TabView *>(Qt::FindDirectChildrenOnly).size(), 2);
    }

    void centredStrip_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("place");
        QTest::newRow("first: raised to 0") << 0 << "start";
        QTest::newRow("third: centred") << 2 << "centre";
        QTest::newRow("last: lowered to the end") << 5 << "end";
    }

    void centredStrip()
    {
        QFETCH(int, tab);
        QFETCH(QString, place);
        ViewPagerController *pager = showPager({"要闻动态", "政务公开", "办事服务", "互动交流", "专题专栏", "图片新闻"},
                                               [](ViewPagerController *p) { p->setCenterCurrentTab(1); });
        // Six tabs of about 110 points: content about 660 wide in a 320-point strip.
        const double content = pager->tabsView()->contentSize().width();
        QVERIFY(qAbs(content - 660) < 1);
        const QRectF frame = pager->tabs().at(tab)->frame();
        const double offset = place == QLatin1String("start") ? 0 : place == QLatin1String("end") ? content - 320 : frame.center().x() - 160;
        pager->setActiveTabIndex(unsigned(tab));
        QVERIFY(Touch::waitFor([&] { return pager->tabsView()->contentOffset().x() == offset; }));
    }
};

PORTAL_TEST(ViewPagerTest)
#include "ViewPagerTest.moc"
