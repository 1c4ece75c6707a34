#include "ListScreenStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/ItemRouter.h"

#include "util/ServerAddresses.h"

#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"

#include <QTest>

using namespace platform;

Q_DECLARE_METATYPE(ItemRouter::Target)

namespace {

using Target = ItemRouter::Target;

ItemRouter::Copy copyNamed(const QString &name)
{
    if (name == QLatin1String("list"))
        return ItemRouter::infoList(QStringLiteral("http://portal/list-article"), QStringLiteral("要闻动态"));
    if (name == QLatin1String("cards"))
        return ItemRouter::cardList(QStringLiteral("http://portal/card-article"));
    if (name == QLatin1String("search"))
        return ItemRouter::search();
    if (name == QLatin1String("favourites"))
        return ItemRouter::favourites(QStringLiteral("http://portal/fav-article"));
    if (name == QLatin1String("favourites, no url"))
        return ItemRouter::favourites(QString());
    if (name == QLatin1String("messages"))
        return ItemRouter::messageCentre();
    return ItemRouter::push();
}

TitleEntity itemOf(const std::optional<QString> &infoType, const QString &poiType = {})
{
    TitleEntity item;
    item.infoType = infoType;
    item.strPoiType = poiType;
    item.strPoiName = QStringLiteral("青岚市澄溪区");
    item.strPoiLocation = QStringLiteral("116.44,39.93");
    item.strInfoTitleUrl = QStringLiteral("http://portal/page.html");
    item.ztid = QStringLiteral("31");
    item.ztname = QStringLiteral("不动产登记");
    return item;
}

} // namespace

// The item router: its table for every copy, and the screens it opens from a tapped row.
class ItemRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void routeFollowsTypeAndCopy_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("infoType");
        QTest::addColumn<QString>("poiType");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QVariantMap>("values");

        const QString content = ServerAddresses::portalInterface(QStringLiteral("infocontent.do"));
        const QVariantMap article{{"url", "http://portal/list-article"}, {"indexOfPage", 1}};
        const QVariantMap page{{"urlString", "http://portal/page.html"}, {"titleName", QString()}};
        const QVariantMap route{{"targetCityName", QStringLiteral("青岚市澄溪区")}, {"strPoiLocation", "116.44,39.93"}};
        const QVariantMap street{{"strPoiLocation", "116.44,39.93"}};
        const QVariantMap topic{{"resourceId", "31"}, {"titleName", QStringLiteral("不动产登记")}};
        const QVariantMap channel{{"channelid", "31"}, {"titleName", QStringLiteral("不动产登记")}};

        for (const char *type : {"1", "2", "3"})
            QTest::addRow("list, article %s", type) << "list" << type << "" << Target::Article << article;
        QTest::newRow("list, picture set") << "list" << "4" << "" << Target::PictureSet << QVariantMap();
        QTest::newRow("list, web page titled by the column")
            << "list" << "5" << "" << Target::WebPage
            << QVariantMap{{"urlString", "http://portal/page.html"}, {"titleName", QStringLiteral("要闻动态")}};
        QTest::newRow("list, video") << "list" << "6" << "" << Target::Video << QVariantMap{{"url", "http://portal/page.html"}};
        QTest::newRow("list, map poi 1") << "list" << "7" << "1" << Target::DrivingRoute << route;
        QTest::newRow("list, map poi 2") << "list" << "7" << "2" << Target::DrivingRoute << route;
        QTest::newRow("list, map poi 3") << "list" << "7" << "3" << Target::StreetView << street;
        QTest::newRow("list, map no poi") << "list" << "7" << "" << Target::StreetView << street;
        QTest::newRow("list, column list") << "list" << "8" << "" << Target::ColumnList << topic;
        QTest::newRow("list, channel") << "list" << "9" << "" << Target::Channel << channel;
        QTest::newRow("list, type 10") << "list" << "10" << "" << Target::None << QVariantMap();
        QTest::newRow("list, type 0") << "list" << "0" << "" << Target::None << QVariantMap();
        QTest::newRow("list, padded type") << "list" << " 8" << "" << Target::None << QVariantMap();
        QTest::newRow("list, empty type") << "list" << "" << "" << Target::None << QVariantMap();

        QTest::newRow("cards, article") << "cards" << "1" << "" << Target::Article
                                        << QVariantMap{{"url", "http://portal/card-article"}, {"indexOfPage", 1}};
        QTest::newRow("cards, untitled page") << "cards" << "5" << "" << Target::WebPage << page;
        QTest::newRow("cards, street view always") << "cards" << "7" << "1" << Target::StreetView << street;
        QTest::newRow("search, content address") << "search" << "2" << "" << Target::Article
                                                 << QVariantMap{{"url", content}, {"indexOfPage", 1}};
        QTest::newRow("search, street view always") << "search" << "7" << "2" << Target::StreetView << street;
        QTest::newRow("search, channel") << "search" << "9" << "" << Target::Channel << channel;
        QTest::newRow("favourites, article") << "favourites" << "3" << "" << Target::Article
                                             << QVariantMap{{"url", "http://portal/fav-article"}, {"indexOfPage", 1}};
        QTest::newRow("favourites, picture set") << "favourites" << "4" << "" << Target::PictureSet << QVariantMap();
        QTest::newRow("favourites, no video") << "favourites" << "6" << "" << Target::None << QVariantMap();
        QTest::newRow("favourites, no column list") << "favourites" << "8" << "" << Target::None << QVariantMap();
        QTest::newRow("favourites without url, no article") << "favourites, no url" << "1" << "" << Target::None << QVariantMap();
        QTest::newRow("favourites without url, picture set") << "favourites, no url" << "4" << "" << Target::PictureSet << QVariantMap();
        QTest::newRow("messages, article") << "messages" << "1" << "" << Target::Article
                                           << QVariantMap{{"url", content}, {"indexOfPage", 1}};
        QTest::newRow("messages, map by poi") << "messages" << "7" << "2" << Target::DrivingRoute << route;
        QTest::newRow("messages, untitled page") << "messages" << "5" << "" << Target::WebPage << page;
        QTest::newRow("push, map by poi") << "push" << "7" << "1" << Target::DrivingRoute << route;
        QTest::newRow("push, column list") << "push" << "8" << "" << Target::ColumnList << topic;
    }

    void routeFollowsTypeAndCopy()
    {
        QFETCH(QString, copy);
        QFETCH(QString, infoType);
        QFETCH(QString, poiType);
        QFETCH(Target, target);
        QFETCH(QVariantMap, values);

        const QList<TitleEntity> list{itemOf(QStringLiteral("1")), itemOf(infoType, poiType)};
        const ItemRouter::Route route = ItemRouter::route(copyNamed(copy), list, 1);
        QCOMPARE(route.target, target);
        QCOMPARE(route.values, values);
    }

    void missingRowOpensNothing_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");

        for (const char *copy : {"list", "cards", "search", "favourites", "messages", "push"}) {
            QTest::addRow("%s, empty list", copy) << copy << 0 << 0;
            QTest::addRow("%s, past the end", copy) << copy << 2 << 2;
            QTest::addRow("%s, negative row", copy) << copy << 2 << -1;
        }
        QTest::newRow("absent type") << "list" << -1 << 0;
    }

    void missingRowOpensNothing()
    {
        QFETCH(QString, copy);
        QFETCH(int, size);
        QFETCH(int, index);
        QList<TitleEntity> list(qMax(size, 1), itemOf(size < 0 ? std::nullopt : std::optional<QString>(QStringLiteral("8"))));
        if (size == 0)
            list.clear();
        QCOMPARE(ItemRouter::route(copyNamed(copy), list, index).target, Target::None);
    }

    // A tapped row of a column list opens what is built, on the root navigation.
    void tappedRowOpensItsScreen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened");

        QTest::newRow("column list") << 0 << "BaseTableDemoViewController";
        QTest::newRow("channel") << 1 << "BaseScrollDemoViewController";
        QTest::newRow("article, not built") << 2 << "";
        QTest::newRow("web page, not built") << 3 << "";
        QTest::newRow("unknown type") << 4 << "";
    }

    void tappedRowOpensItsScreen()
    {
        QFETCH(int, row);
        QFETCH(QString, opened);

        ListScreenStage stage;
        QVERIFY(stage.ready());
        stage.items = [](const PostedRequest &) {
            QVariantMap topic = ListScreenStage::item("1", 1, QStringLiteral("专题：不动产统一登记"), "2", {}, "8");
            topic.insert("ztid", "31");
            topic.insert("zname", QStringLiteral("不动产登记"));
            QVariantMap channel = ListScreenStage::item("2", 2, QStringLiteral("频道：山河资源"), "2", {}, "9");
            channel.insert("ztid", "1");
            channel.insert("zname", QStringLiteral("山河资源"));
            return QVariantList{topic, channel, ListScreenStage::item("3", 3, QStringLiteral("新闻发布会"), "2"),
                                ListScreenStage::item("4", 4, QStringLiteral("网上办事大厅"), "2", {}, "5"),
                                ListScreenStage::item("5", 5, QStringLiteral("未知类型"), "2", {}, "10")};
        };
        auto *list = new BaseTableDemoViewController;
        list->setResourceId(QStringLiteral("11"));
        list->setTitleName(QStringLiteral("政务要闻"));
        auto *root = new SideMenuController(list);
        stage.window->setRootViewController(root);
        QTRY_COMPARE(list->infoTable()->tableDataList().size(), 5);

        TableView *table = list->infoTable()->tableView();
        const QRectF rect = table->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        Touch::tap(table, rect.center().toPoint() - QPoint(0, int(table->contentOffset().y())));

        if (opened.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(root->viewControllers().size(), 1);
            return;
        }
        QTRY_COMPARE(root->viewControllers().size(), 2);
        ViewController *top = root->topViewController();
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), opened);
        if (auto *column = qobject_cast<BaseTableDemoViewController *>(top)) {
            QCOMPARE(column->resourceId(), QStringLiteral("31"));
            QCOMPARE(column->titleName(), QStringLiteral("不动产登记"));
            QVERIFY(column->isFrom().isEmpty());
            QVERIFY(!column->delegate().backToViewController);
        }
        if (auto *channel = qobject_cast<BaseScrollDemoViewController *>(top)) {
            QCOMPARE(channel->channelid(), QStringLiteral("1"));
            QCOMPARE(channel->titleName(), QStringLiteral("山河资源"));
            QVERIFY(!channel->delegate().backToViewController);
            QVERIFY(!channel->delegate().backToRightViewController);
        }
    }
};

PORTAL_TEST(ItemRouterTest)
#include "ItemRouterTest.moc"
