#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "VirtualDisplay.h"
#include "WindowStage.h"

#include "columns/BaseTableDemoViewController.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "letters/InterActiveViewController.h"
#include "reports/SubmitViewController.h"
#include "shell/LetterScreens.h"
#include "shell/MenuRouter.h"
#include "shell/Product1Service.h"
#include "shell/Product3ViewController.h"
#include "util/ServerAddresses.h"
#include "weather/ArticleViewController.h"
#include "weather/WeaterViewCityController.h"
#include "weather/WeaterViewController.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SideMenuController.h"

#include <QTest>

#include <optional>

using namespace platform;

namespace {
const QString submitListPath = QStringLiteral("/app/interfaces/broke/list.do");
} // namespace

// What a person meets only in a real window: drags handed between nested views and the side
// menu, rows that must come within reach, and the ways back and on from a screen.
class GesturesAndReachTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowStage> m_stage;

    // The sample portal's home menu, fetched and cached as at launch.
    static QList<Product1Entity> sampleMenu()
    {
        bool ended = false;
        QObject owner;
        Product1Service service(&owner);
        service.requsetChannelList({{QStringLiteral("flag"), QString()}}, [&] { ended = true; }, [&](const Failure &) { ended = true; });
        if (!Touch::waitFor([&] { return ended; }, 10000))
            return {};
        return service.findInfoList();
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<WindowStage>();
        QVERIFY2(m_stage->ready(), VirtualDisplay::failure().constData());
    }

    void cleanup()
    {
        m_stage.reset();
    }

    // A drag up a city's page and a pull to refresh it, then the pointer moving sideways with
    // no button held: the city pager stays on its page and the next tap reaches the add button.
    void weatherPageTakesTheTapAfterItsDrags()
    {
        auto *weather = new WeaterViewController;
        weather->setResourceId(QStringLiteral("27"));
        SideMenuController *root = m_stage->push(weather);
        QVERIFY(Touch::waitFor([weather] { return weather->isOnScreen() && !weather->pageController()->viewControllers().isEmpty(); }));
        auto *page = qobject_cast<ArticleViewController *>(weather->pageController()->viewControllers().first());
        QVERIFY(page);
        ScrollView *pages = weather->pageController()->scrollView();
        const QPointF onPage = pages->contentOffset();

        ScrollView *table = page->weaterTableView();
        QVERIFY(m_stage->hand->drag(QPoint(160, 450), QPoint(160, 330)));
        QVERIFY(Touch::waitFor([table] { return Scrolling::isResting(table); }));
        // Longer than the page can have scrolled, however fast the drag was taken: it ends in a pull.
        QVERIFY(m_stage->hand->drag(QPoint(160, 150), QPoint(160, 530)));
        // Sideways from where the finger came down, as a mouse moves on between two touches.
        QVERIFY(m_stage->hand->moveTo(QPoint(40, 290)));
        QVERIFY(m_stage->hand->moveTo(QPoint(20, 295)));
        QVERIFY(Touch::waitFor([pages] { return Scrolling::isResting(pages); }));
        QCOMPARE(pages->contentOffset(), onPage);
        QVERIFY(Touch::waitFor([table] { return Scrolling::isResting(table); }));

        const QPoint add = m_stage->pointOf(page->topView()->extraButton());
        QVERIFY(m_stage->hand->moveTo(add));
        QVERIFY(m_stage->hand->press(add));
        QVERIFY(m_stage->hand->release(add));
        QVERIFY(Touch::waitFor([root] { return qobject_cast<WeaterViewCityController *>(root->topViewController()); }));
    }

    // A right-to-left drag on the picture banner of a list turns the banner; the user menu
    // stays closed and the list in place.
    void bannerDragTurnsTheBanner()
    {
        auto *list = new BaseTableDemoViewController(m_makers);
        list->setTStyle(QStringLiteral("2"));
        list->setIsFrom(OpenerMarkers::sideMenu);
        list->setTitleName(QStringLiteral("图片新闻"));
        list->setCommontype(QStringLiteral("2"));
        list->setBannerid(QStringLiteral("2201"));
        list->setResourceId(QStringLiteral("22"));
        // Built before it is switched in, so its banner was made before the frame's own pan.
        list->view();
        SideMenuController *root = m_stage->pushBetweenMenus(list);
        ScrollView *banner = nullptr;
        QVERIFY(Touch::waitFor(
            [&] {
                for (ScrollView *candidate : ViewQuery::allOf<ScrollView>(list->view())) {
                    if (candidate->isPagingEnabled() && candidate->contentSize().width() > 2 * candidate->width())
                        banner = candidate;
                }
                return banner != nullptr;
            },
            15000));
        QCOMPARE(banner->contentOffset(), QPointF(0, 0));

        const QPoint from = m_stage->pointOf(banner, QPoint(banner->width() - 40, banner->height() / 2));
        QVERIFY(m_stage->hand->drag(from, from + QPoint(-220, 4)));
        QVERIFY(Touch::waitFor([banner] { return Scrolling::isResting(banner) && banner->contentOffset() == QPointF(banner->width(), 0); }));
        QVERIFY(!root->isMenuOpen());
        QCOMPARE(m_stage->pointOf(list->view(), QPoint(0, 0)), QPoint(0, 0));
    }

    // At 320 x 568 the home menu's grid scrolls far enough that its last row can be tapped.
    void homeMenuLastRowIsWithinReach()
    {
        const QList<Product1Entity> items = sampleMenu();
        QVERIFY(items.size() > 15);
        auto *menu = new Product3ViewController;
        menu->setDataSource(items);
        std::optional<MenuRoute> routed;
        QObject listening;
        connect(menu, &HomeMenuViewController::routed, &listening, [&routed](const MenuRoute &route) { routed = route; });
        m_stage->push(menu);
        QVERIFY(Touch::waitFor([menu] { return menu->isOnScreen(); }));
        CollectionView *grid = menu->picCollectionView();

        QVERIFY(m_stage->hand->drag(QPoint(160, 500), QPoint(160, 100)));
        QVERIFY(Touch::waitFor([grid] { return Scrolling::isResting(grid); }));
        const int last = int(items.size()) - 1;
        auto *cell = static_cast<Product3CollectionViewCell *>(grid->cellForItemAtIndexPath(IndexPath::forItem(last, 0)));
        QVERIFY(cell);
        const QPoint icon = m_stage->pointOf(cell->flagImage());
        QVERIFY2(QRect(QPoint(0, 64), QPoint(319, 567)).contains(icon), "the last row stays under the window's edge");
        QVERIFY(m_stage->hand->tap(icon));
        QVERIFY(Touch::waitFor([&] { return routed.has_value(); }));
        QVERIFY(*routed == *MenuRouter::route(items.at(last), ServerAddresses::portal()));
    }

    // The letters hub opened from the home menu goes back to the home menu, not to the empty
    // root beneath it.
    void lettersHubGoesBackToTheHomeMenu()
    {
        LetterScreens::handTo(m_makers);
        Product1Entity item;
        item.type = QStringLiteral("1");
        item.coltype = QStringLiteral("3");
        item.hudongtype = QStringLiteral("1");
        item.name = QStringLiteral("领导信箱");
        const std::optional<MenuRoute> route = MenuRouter::route(item, ServerAddresses::portal());
        QVERIFY(route);
        QPointer<SideMenuController> root;
        MenuNavigationDelegate opener;
        opener.backToViewController = [&root] { root->toggleLeftMenu(); };
        opener.backToRightViewController = [&root] { root->toggleRightMenu(); };
        auto *hub = qobject_cast<InterActiveViewController *>(m_makers.make(*route, opener));
        QVERIFY(hub);
        root = m_stage->pushBetweenMenus(hub);
        QVERIFY(Touch::waitFor([hub] { return hub->isOnScreen(); }));

        QVERIFY(m_stage->tap(hub->navigationBar()->leftButton()));
        QVERIFY(Touch::waitFor([&root] { return root->isMenuOpen(); }));
        QCOMPARE(root->topViewController(), hub);
    }

    // After a failed refresh the report list says "没有爆料信息"; a pull over that message asks
    // again, and with the portal back the reports show.
    void reportListPullsAgainAfterAFailure()
    {
        m_stage->harness.portal().setBehaviour(submitListPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        auto *list = new SubmitViewController;
        list->setResourceid(QStringLiteral("36"));
        list->setResourcename(QStringLiteral("随手拍"));
        list->setIsFrom(OpenerMarkers::sideMenu);
        m_stage->push(list);
        QVERIFY(Touch::waitFor([list] { return list->noDataView() != nullptr; }, 15000));

        m_stage->harness.portal().setBehaviour(submitListPath, RouteBehaviour::fromName(QString()));
        const qsizetype asked = m_stage->harness.portal().posted(submitListPath).size();
        QVERIFY(m_stage->hand->drag(QPoint(160, 150), QPoint(160, 400)));
        QVERIFY(Touch::waitFor([&] { return m_stage->harness.portal().posted(submitListPath).size() > asked; }));
        QVERIFY(Touch::waitFor([list] { return !list->noDataView() && list->dataArray().size() == 10; }, 15000));
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(GesturesAndReachTest)
#include "GesturesAndReachTest.moc"
