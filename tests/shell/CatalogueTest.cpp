#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/TiledPageViewController.h"
#include "columns/TopicBase.h"
#include "shell/CatalogueAppDelegate.h"
#include "shell/CatalogueRouter.h"
#include "shell/SlideUICollectionView.h"
#include "shell/SlideUIcollectionHeader.h"
#include "shell/SlideUIcollectonCell.h"
#include "platform/core/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

const QString catalogueDelegate = QStringLiteral("<the catalogue>");

QStringList reader(const QString &style)
{
    return {QStringLiteral("initWithFrameAndUrl:<the catalogue's bounds>"), QStringLiteral("indexOfPage:0"),
            QStringLiteral("dataList:<the sample article>"), QStringLiteral("pageSize:1"), QStringLiteral("articalStyle:") + style,
            QStringLiteral("url:/Interface/art/article.jsp"), QStringLiteral("delegate:") + catalogueDelegate};
}

SlideUIcollectonCell *cellNamed(CollectionView *grid, const QString &name)
{
    for (CollectionViewCell *cell : grid->visibleCells()) {
        auto *item = static_cast<SlideUIcollectonCell *>(cell);
        if (item->nameLable()->text() == name)
            return item;
    }
    return nullptr;
}

} // namespace

// The component catalogue: its sections and items, what each item opens, and how a tap hands
// the sample to the side-menu container holding the catalogue.
class CatalogueTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void init()
    {
        DatabaseTest::init();
        Application::sharedApplication().reset();
    }

    void cleanup()
    {
        Application::sharedApplication().reset();
        DatabaseTest::cleanup();
    }

    void theSectionsHoldTheirItemsInOrder()
    {
        const QList<QPair<QString, QStringList>> expected = {
            {"封面组件", {"封面1", "封面2"}},
            {"栏目组件", {"左右栏目", "多级栏目", "平级栏目", "平铺栏目"}},
            {"列表组件", {"专题列表", "纯标题", "标题来源", "标题摘要", "左侧图一", "右侧图一", "三张图文", "一张大图", "纯图左一", "纯图左二"}},
            {"文章组件", {"经典文章", "斗状文章", "创意文章", "酷图文章"}},
            {"注册登录", {"普通登录注册", "社交网站登录注册", "手机登录注册"}},
            {"互动模块组件", {"微博圈", "领导信箱", "意见征集", "网上调查", "在线访谈", "文章评论", "报料", "我的中心"}},
            {"便民服务组件", {"号码通", "天气预报", "消息中心", "地图导航", "街景", "公交小哥", "我的周边"}},
            {"实用查询组件", {"水电煤缴费", "公积金查询", "社保查询", "违章查询"}},
        };
        const QVariantList sections = SlideUICollectionView::catalogue();
        QCOMPARE(sections.size(), expected.size());
        for (qsizetype s = 0; s < sections.size(); ++s) {
            const QVariantMap section = sections.at(s).toMap();
            QCOMPARE(section.value(QStringLiteral("indexTitle")).toString(), expected.at(s).first);
            QCOMPARE(section.value(QStringLiteral("data")).toStringList(), expected.at(s).second);
        }
        QVERIFY(SlideUICollectionView::indexPathOfItem(QStringLiteral("专题列表")) == IndexPath::forItem(0, 2));
        QVERIFY(SlideUICollectionView::indexPathOfItem(QStringLiteral("违章查询")) == IndexPath::forItem(3, 7));
        QVERIFY(!SlideUICollectionView::indexPathOfItem(QStringLiteral("封面3")));
    }

    void theCatalogueShowsItsSectionsUnderItsTitle()
    {
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        auto *catalogue = qobject_cast<SlideUICollectionView *>(delegate.container()->contentViewController());
        QVERIFY(catalogue);
        QCOMPARE(catalogue->dataSource(), SlideUICollectionView::catalogue());
        QCOMPARE(catalogue->navigationBar()->frame(), QRectF(0, 0, 320, 64));
        QCOMPARE(catalogue->navigationBar()->titleLabel()->text(), SlideUICollectionView::title);
        QVERIFY(!catalogue->navigationBar()->leftButton() && !catalogue->navigationBar()->extraButton());
        CollectionView *grid = catalogue->picCollectionView();
        QCOMPARE(grid->frame(), QRectF(0, 64, 320, 504));
        QCOMPARE(grid->numberOfSections(), 8);
        QCOMPARE(grid->numberOfItemsInSection(2), 10);

        auto *header = static_cast<SlideUIcollectionHeader *>(grid->headerForSection(1));
        QVERIFY(header);
        QCOMPARE(header->headLable()->text(), QStringLiteral("栏目组件"));
        QCOMPARE(header->frame().height(), 40.0);
        QCOMPARE(header->headLable()->frame(), QRectF(10, 20, 260, 20));
        QCOMPARE(header->line()->frame(), QRectF(0, 19, 260, 0.5));
        QCOMPARE(header->line()->backgroundColor(), QColor(62, 187, 252));

        SlideUIcollectonCell *first = cellNamed(grid, QStringLiteral("封面1"));
        QVERIFY(first);
        QCOMPARE(first->frame(), QRectF(10, 50, 60, 80));
        QCOMPARE(first->slideImage()->frame(), QRectF(0, 0, 60, 60));
        QVERIFY(!first->slideImage()->image().isNull());
        QCOMPARE(first->nameLable()->frame(), QRectF(5, 60, 60, 20));
        QCOMPARE(first->nameLable()->textColor(), QColor(Qt::white));
    }

    void eachItemOpensItsSample_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("values");

        const QStringList none;
        QTest::newRow("左右栏目") << "左右栏目" << "BaseScrollDemoViewController" << none;
        QTest::newRow("多级栏目") << "多级栏目" << "BaseMultiColumnViewController"
                              << QStringList{"setResourceName:多级栏目", "setResourceId:83", "setIsFrom:根栏目"};
        QTest::newRow("平级栏目") << "平级栏目" << "TiledPageViewController" << none;
        QTest::newRow("专题列表") << "专题列表" << "TopicBase"
                              << QStringList{"initWithUrl:/Interface/BaseTopic/BaseTopic.jsp", "andWithResid:1",
                                             "Delegate:" + catalogueDelegate, "PageSize:10", "setDelegate:" + catalogueDelegate};
        const QStringList lists = {"纯标题", "标题来源", "标题摘要", "左侧图一", "右侧图一", "三张图文", "一张大图", "纯图左一", "纯图左二"};
        for (qsizetype i = 0; i < lists.size(); ++i)
            QTest::newRow(qPrintable(lists.at(i))) << lists.at(i) << "BaseTableDemoViewController"
                                                   << QStringList{QStringLiteral("setTStyle:%1").arg(i + 1)};
        QTest::newRow("经典文章") << "经典文章" << "BaseInfoPageViewController" << reader("0");
        QTest::newRow("斗状文章") << "斗状文章" << "BaseInfoPageViewController" << reader("1");
        QTest::newRow("创意文章") << "创意文章" << "BaseInfoPageViewController" << reader("2");
        QTest::newRow("号码通") << "号码通" << "HMTCXViewController"
                             << QStringList{"initWithUrl:/Interface/HMT/HMTCX.jsp", "andResourceId:1", "andResourceName:号码通",
                                            "andHMTDInfoUrl:/Interface/HMT/HMTList.jsp", "andHTMDetailUrl:/Interface/HMT/HMTArtical.jsp"};
        QTest::newRow("天气预报") << "天气预报" << "WeaterViewController" << none;
        QTest::newRow("微博圈") << "微博圈" << "BaseWeiboViewController" << none;
        QTest::newRow("意见征集") << "意见征集" << "SurveyViewController" << none;
        QTest::newRow("网上调查") << "网上调查" << "OnlineTableViewController" << none;
        QTest::newRow("领导信箱") << "领导信箱" << "InterActiveViewController" << none;
        QTest::newRow("公积金查询") << "公积金查询" << "GJJCXViewController"
                               << QStringList{"initWithGJJCXUrl:/Interface/GJJCX/GJJCX.jsp", "andGJJZHurl:/Interface/GJJCX/GJJZH.jsp",
                                              "andGRDKZHurl:/Interface/GJJCX/GJJDKZH.jsp", "andNavigationTitle:公积金查询"};
        QTest::newRow("社保查询") << "社保查询" << "SBGRCXViewController"
                              << QStringList{"initWithUrl:/Interface/SBCX/SBCX.jsp", "andNavigationTitle:社保查询"};
        for (const char *item : {"封面1", "封面2", "平铺栏目", "酷图文章", "普通登录注册", "社交网站登录注册", "手机登录注册", "在线访谈",
                                 "文章评论", "报料", "我的中心", "消息中心", "地图导航", "街景", "公交小哥", "我的周边", "水电煤缴费", "违章查询",
                                 "平级栏目 ", "Unknown"})
            QTest::addRow("%s opens nothing", item) << QString::fromUtf8(item) << "" << none;
    }

    void eachItemOpensItsSample()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(QStringList, values);
        const std::optional<MenuRoute> route = CatalogueRouter::route(item);
        QCOMPARE(route ? route->screen : QString(), screen);
        if (route)
            QCOMPARE(route->describeSetters(), values);
    }

    void aTapPutsTheSampleInPlaceOfTheCatalogue_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");

        QTest::newRow("channel") << "左右栏目" << "BaseScrollDemoViewController";
        QTest::newRow("column group") << "多级栏目" << "BaseMultiColumnViewController";
        QTest::newRow("tiled page") << "平级栏目" << "TiledPageViewController";
        QTest::newRow("topic list") << "专题列表" << "TopicBase";
        QTest::newRow("title only list") << "纯标题" << "BaseTableDemoViewController";
        QTest::newRow("pictures-only list") << "纯图左二" << "BaseTableDemoViewController";
        QTest::newRow("tiled-looking item") << "平铺栏目" << "";
        QTest::newRow("weather, not built") << "天气预报" << "";
        QTest::newRow("cover") << "封面1" << "";
    }

    void aTapPutsTheSampleInPlaceOfTheCatalogue()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        MenuContentController *container = delegate.container();
        QPointer<SlideUICollectionView> catalogue = qobject_cast<SlideUICollectionView *>(container->contentViewController());
        QVERIFY(catalogue);

        SlideUIcollectonCell *cell = scrollTo(catalogue, item);
        QVERIFY(cell);
        Touch::tap(cell, QPoint(30, 30));

        if (screen.isEmpty()) {
            QCOMPARE(container->contentViewController(), static_cast<ViewController *>(catalogue.data()));
            return;
        }
        auto *navigation = qobject_cast<NavigationController *>(container->contentViewController());
        QVERIFY(navigation);
        QCOMPARE(navigation->parentViewController(), static_cast<ViewController *>(container));
        QVERIFY(navigation->isNavigationBarHidden());
        QCOMPARE(navigation->viewControllers().size(), 1);
        ViewController *sample = navigation->topViewController();
        QCOMPARE(QString::fromLatin1(sample->metaObject()->className()), screen);
        QTRY_VERIFY(sample->isOnScreen());
        QTRY_VERIFY(!catalogue);
        checkValues(item, sample);
    }

    void theShowcaseOpensSampleAfterSample()
    {
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        QVERIFY(delegate.openItem(QStringLiteral("平级栏目")));
        auto *navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation);
        QVERIFY(qobject_cast<TiledPageViewController *>(navigation->topViewController()));

        // A fresh catalogue comes back for the next item.
        QVERIFY(delegate.openItem(QStringLiteral("专题列表")));
        navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation);
        auto *topics = qobject_cast<TopicBase *>(navigation->topViewController());
        QVERIFY(topics);
        QTRY_VERIFY(topics->isOnScreen());
        // The sample asks the lookup server for its topics.
        QTRY_VERIFY(!m_harness->portal().posted(QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp")).isEmpty());

        QVERIFY(!delegate.openItem(QStringLiteral("封面3")));
    }

private:
    static bool launch(CatalogueAppDelegate &delegate)
    {
        Application &application = Application::sharedApplication();
        application.setDelegate(&delegate);
        if (!application.launch())
            return false;
        return delegate.window() && QTest::qWaitForWindowExposed(delegate.window())
            && delegate.container() && delegate.window()->rootViewController() == delegate.container();
    }

    // Scrolls the catalogue until the item's cell is in view.
    static SlideUIcollectonCell *scrollTo(SlideUICollectionView *catalogue, const QString &item)
    {
        CollectionView *grid = catalogue->picCollectionView();
        const std::optional<IndexPath> indexPath = SlideUICollectionView::indexPathOfItem(item);
        if (!indexPath)
            return nullptr;
        const double top = grid->collectionViewLayout()->frameForItem(*indexPath).top();
        grid->setContentOffset(QPointF(0, qMin(grid->maximumContentOffset().y(), top)));
        SlideUIcollectonCell *cell = nullptr;
        Touch::waitFor([&] { return (cell = cellNamed(grid, item)) != nullptr; });
        return cell;
    }

    static void checkValues(const QString &item, ViewController *sample)
    {
        if (auto *group = qobject_cast<BaseMultiColumnViewController *>(sample)) {
            QCOMPARE(group->resourceName(), QStringLiteral("多级栏目"));
            QCOMPARE(group->resourceId(), QStringLiteral("83"));
            QCOMPARE(group->isFrom(), QStringLiteral("根栏目"));
        } else if (auto *list = qobject_cast<BaseTableDemoViewController *>(sample)) {
            QCOMPARE(list->tStyle(), item == QStringLiteral("纯标题") ? QStringLiteral("1") : QStringLiteral("9"));
            QVERIFY(list->resourceId().isEmpty());
            QVERIFY(list->titleName().isEmpty());
            QVERIFY(list->isFrom().isEmpty());
        } else if (auto *topics = qobject_cast<TopicBase *>(sample)) {
            QCOMPARE(topics->url(), QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp"));
            QCOMPARE(topics->resid(), QStringLiteral("1"));
            QCOMPARE(topics->pagesize(), 10);
            QVERIFY(!topics->delegate().refreshDtaListWithResid && !topics->delegate().actionBack);
        } else if (auto *tiles = qobject_cast<TiledPageViewController *>(sample)) {
            QVERIFY(tiles->parentsID().isEmpty());
        } else if (auto *channel = qobject_cast<BaseScrollDemoViewController *>(sample)) {
            QVERIFY(channel->channelid().isEmpty());
            QVERIFY(channel->titleName().isEmpty());
            QVERIFY(channel->isFrom().isEmpty());
        }
    }
};

PORTAL_TEST(CatalogueTest)
#include "CatalogueTest.moc"
