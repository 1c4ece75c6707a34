/*
 * Launches the whole client against the test portal and walks it as a person would, from the
 * splash through the home menu to the column screens, saving a picture at each stop. Each journey
 * makes its own harness and client, and has to get past the splash before it uses the menu. Data
 * and images come in later than the screens that show them, so the first journey waits for both
 * before each picture is saved. The second follows one path down three levels and checks at each
 * that the right screen came up.
 */
#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/ScreenMakers.h"
#include "columns/BaseBannerViewController.h"
#include "columns/BaseCardListViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/TiledPageCell.h"
#include "columns/TiledPageViewController.h"
#include "letters/InterActiveViewController.h"
#include "shell/SplashViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

// Every picture shown under the view has come in: none is still the placeholder.
bool picturesCameIn(QWidget *root)
{
    // Compares image contents, so a view still showing the default picture counts as waiting. A
    // tree without any image view passes at once, which is why the callers also check that their
    // data has arrived.
    const QImage placeholder = Image::named(QStringLiteral("infoDefalt.png")).toImage();
    const QList<ImageView *> pictures = ViewQuery::allOf<ImageView>(root);
    return std::none_of(pictures.cbegin(), pictures.cend(),
                        [&](const ImageView *picture) { return picture->image().toImage() == placeholder; });
}

} // namespace

// The column screens a person reaches from the home menu, and the tiled page.
class ColumnJourneysTest : public QObject
{
    Q_OBJECT

private slots:
    void browseTheColumns()
    {
        // Declared before the client and so destroyed after it: the portal is there for as long as
        // the client runs.
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("browse-the-columns"));
        LaunchedApp client;
        QVERIFY(client.launch());
        QVERIFY(enterPastTheSplash(client));
        DeviceWindow *window = client.app->window();
        SideMenuController *sideMenu = client.sideMenu();

        // A column list with its picture banner.
        auto *pictures = qobject_cast<BaseTableDemoViewController *>(client.openFromTheHomeMenu(QStringLiteral("图片新闻")));
        // The cast gives null for any other kind of screen, so this also checks that the menu
        // entry opened the right one.
        QVERIFY(pictures);
        auto *banner = pictures->infoTable()->findChild<BaseBannerViewController *>();
        QVERIFY(banner);
        // The banner and the list below it fill separately and in either order, so the wait needs
        // both to have rows before it looks at the pictures.
        QVERIFY(Touch::waitFor([&] {
            return !banner->tableDataList().isEmpty() && !pictures->infoTable()->tableDataList().isEmpty()
                   && picturesCameIn(pictures->view());
        }, 10000));
        QVERIFY(album.shoot(window, QStringLiteral("column-list-with-banner")));

        // A column group.
        auto *group = qobject_cast<BaseMultiColumnViewController *>(client.openFromTheHomeMenu(QStringLiteral("政务公开")));
        QVERIFY(group);
        QVERIFY(Touch::waitFor([&] { return group->multiColumnData().size() == 6 && picturesCameIn(group->view()); }, 10000));
        QVERIFY(album.shoot(window, QStringLiteral("column-group")));

        // The card list.
        auto *cards = qobject_cast<BaseCardListViewController *>(client.openFromTheHomeMenu(QStringLiteral("专题专栏")));
        QVERIFY(cards);
        QVERIFY(Touch::waitFor([&] {
            return cards->dataSource().size() == 2 && !cards->picCollectionView()->visibleCells().isEmpty()
                   && picturesCameIn(cards->view());
        }, 10000));
        QVERIFY(album.shoot(window, QStringLiteral("card-list")));

        // The tiled page of the first channel.
        auto *tiles = new TiledPageViewController(m_makers);
        // This page is made by hand rather than opened from the menu, so it gets its channel id
        // here, before it is pushed.
        tiles->setParentsID(QStringLiteral("1"));
        sideMenu->pushViewController(tiles, true);
        // The cells are asked for only once the page is on screen; until then an empty list stands
        // in and the wait goes on.
        QVERIFY(Touch::waitFor([&] {
            const QList<CollectionViewCell *> cells = tiles->isOnScreen() ? tiles->picCollectionView()->visibleCells()
                                                                           : QList<CollectionViewCell *>();
            // The emptiness check is needed because all_of() is true of an empty list, which would
            // end the wait before any tile exists.
            return !cells.isEmpty() && std::all_of(cells.cbegin(), cells.cend(), [](CollectionViewCell *cell) {
                return !static_cast<TiledPageCell *>(cell)->tiledImage()->image().isNull();
            });
        }, 10000));
        QVERIFY(album.shoot(window, QStringLiteral("tiled-page")));
    }

    // A fresh client opens 政务公开 from the home menu, then its nested group 机构设置 from the
    // sub-columns that came with it, and there 信访举报: the letters hub of system id "121".
    void reachTheLettersThroughANestedGroup()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("nested-column-group"));
        LaunchedApp client;
        QVERIFY(client.launch());
        QVERIFY(enterPastTheSplash(client));
        DeviceWindow *window = client.app->window();

        auto *group = qobject_cast<BaseMultiColumnViewController *>(client.openFromTheHomeMenu(QStringLiteral("政务公开")));
        QVERIFY(group);
        // value(0) gives an empty string while there are no columns yet, so the wait can poll from
        // the start without an index out of range.
        QVERIFY(Touch::waitFor([&] { return names(group).value(0) == QStringLiteral("机构设置"); }, 10000));
        QVERIFY(album.shoot(window, QStringLiteral("column-group")));

        // Row 0 is the nested group, as the wait above has just made sure.
        tapRow(group->multiTableView(), 0);
        // The nested group is of the same class as the one already on top, so the class alone
        // would match the outer screen. The resource id tells them apart.
        auto *nested = waitForTop<BaseMultiColumnViewController>(
            client.sideMenu(), [](BaseMultiColumnViewController *screen) { return screen->resourceId() == QLatin1String("211"); });
        QVERIFY(nested);
        // Read without a wait, because the sub-columns came with the outer group.
        const QStringList nestedNames = names(nested);
        QCOMPARE(nestedNames, (QStringList{"人事信息", "通知公告", "地方动态", "意见征集", "网上调查", "群众随手拍", "信访举报"}));
        QVERIFY(album.shoot(window, QStringLiteral("nested-group")));

        // The comparison above guarantees that the name is found; it is row 6, the last of seven.
        tapRow(nested->multiTableView(), int(nestedNames.indexOf(QStringLiteral("信访举报"))));
        auto *letters = waitForTop<InterActiveViewController>(client.sideMenu());
        QVERIFY(letters);
        QCOMPARE(letters->sysid(), QStringLiteral("121"));
        QCOMPARE(letters->nvName(), QStringLiteral("信访举报"));
        QVERIFY(album.shoot(window, QStringLiteral("letters-hub")));
    }

private:
    // A column without a name gives an empty string instead of being left out, so positions in the
    // result stay equal to row numbers.
    static QStringList names(const BaseMultiColumnViewController *group)
    {
        QStringList names;
        for (const MultiColumnEntity &column : group->multiColumnData())
            names.append(column.resourceName.value_or(QString()));
        return names;
    }

    static void tapRow(TableView *table, int row)
    {
        const IndexPath path = IndexPath::forRow(row, 0);
        // Not animated, so the offset read on the next line is already the final one.
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle, false);
        // The row's rectangle is in content coordinates and the tap in the table's own, so the
        // scroll offset is taken off: a row centred at y = 600 under an offset of 400 is tapped at
        // 200.
        Touch::tap(table, table->rectForRowAtIndexPath(path).translated(-table->contentOffset()).center().toPoint());
    }

    // The splash lies over the window after a launch: the person taps its enter button.
    static bool enterPastTheSplash(LaunchedApp &client)
    {
        // A launch without a splash has nothing to pass and counts as success.
        SplashViewController *splash = client.app->splash();
        if (!splash)
            return true;
        // The spy has to be listening before the tap, or a signal sent during it would be missed.
        QSignalSpy slidOff(client.app.get(), &AppDelegate::splashSlidOff);
        Touch::tap(splash->enter());
        return Touch::waitFor([&] { return !slidOff.isEmpty(); }, 10000);
    }

    // A member rather than a local, so it outlasts the client of each journey.
    ScreenMakers m_makers;
};

PORTAL_TEST(ColumnJourneysTest)
#include "ColumnJourneysTest.moc"
