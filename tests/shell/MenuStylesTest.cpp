/*
 * Checks the home menus of styles 1 and 2 against the grid of style 3: the choice of a menu by
 * style number, the layout and pictures of the cells, their highlighting, and the routes that taps
 * send. Most tests go through show(), which fills a menu with the sample portal's items, puts it
 * in the window made by init() and waits for the icons; they then read the cells or tap them.
 * Routes are seen as routed signals or taken straight from MenuRouter::route. The shared
 * Application is reset before and after each test, since the hotline test counts the URLs it has
 * opened.
 */
#include "DatabaseTest.h"
#include "RouteText.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "shell/AppDelegate.h"
#include "shell/MenuRouter.h"
#include "shell/MenuTileCell.h"
#include "shell/Product1Service.h"
#include "shell/Product1ViewController.h"
#include "shell/Product2CollectionViewCell.h"
#include "shell/Product2ViewController.h"
#include "shell/Product3ViewController.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/ServerAddresses.h"
#include "widgets/TopView.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

enum class Style { Tiles, Rows };

// The row labels "style 1" and "style 2" in these tests follow the class numbers, while
// homeMenuForStyle takes "2" for the tiles and "1" for the rows. Keep the two numberings apart
// when adding rows.
HomeMenuViewController *makeMenu(Style style)
{
    if (style == Style::Tiles)
        return new Product1ViewController;
    return new Product2ViewController;
}

// Every item in view shows its icon from the portal.
bool iconsLoaded(CollectionView *grid)
{
    // A grid without cells counts as not loaded: all_of is true for an empty range, so without the
    // first check a wait could end before the cells are laid out.
    const QList<CollectionViewCell *> cells = grid->visibleCells();
    return !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](CollectionViewCell *cell) {
        // The cast is unchecked, so this may only be given a grid whose cells are all
        // MenuTileCell.
        return !static_cast<MenuTileCell *>(cell)->flagImage()->image().isNull();
    });
}

// Searches the visible cells only, so an item scrolled out of view gives nullptr just like an
// unknown name. Scroll to the item before asking for it.
MenuTileCell *tileNamed(CollectionView *grid, const QString &name)
{
    for (CollectionViewCell *cell : grid->visibleCells()) {
        auto *tile = static_cast<MenuTileCell *>(cell);
        if (tile->nameLabel()->text() == name)
            return tile;
    }
    return nullptr;
}

// The point of the cell under which a finger lands, as Touch::tap picks it.
QWidget *hitView(QWidget *view, QPoint point)
{
    // childAt gives the innermost visible child, or null where the point lies on the view's own
    // surface. An event sent straight to the cell would pass by the child that a real touch meets
    // first.
    QWidget *child = view->childAt(point);
    return child ? child : view;
}

} // namespace

// Lets addColumn and QFETCH carry a Style as table data. The macro specialises a template of the
// global namespace, so it stands outside the anonymous one.
Q_DECLARE_METATYPE(Style)

// The home menus of styles 1 and 2 beside the grid of style 3: which style number gives which
// menu, how their cells lie and light up, and which screens their taps open.
class MenuStylesTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // This slot takes the place of the base's init(), so the base set-up has to be called by
        // hand, and before anything that builds on the database.
        DatabaseTest::init();
        Application::sharedApplication().reset();
        m_window = std::make_unique<DeviceWindow>();
    }

    void cleanup()
    {
        // Undoes init() in reverse order: the window and what it shows go before the application
        // state and the database under them.
        m_window.reset();
        Application::sharedApplication().reset();
        DatabaseTest::cleanup();
    }

    void styleNumbersChooseTheHomeMenu_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("screen");

        // An empty screen name stands for no menu at all. "03" shows that the style is matched as
        // text: read as a number it would be 3 and give the grid.
        QTest::newRow("2: tiles") << "2" << "Product1ViewController";
        QTest::newRow("1: rows") << "1" << "Product2ViewController";
        QTest::newRow("3: grid") << "3" << "Product3ViewController";
        QTest::newRow("4") << "4" << "";
        QTest::newRow("03") << "03" << "";
        QTest::newRow("empty") << "" << "";
    }

    void styleNumbersChooseTheHomeMenu()
    {
        QFETCH(QString, style);
        QFETCH(QString, screen);
        // The caller owns the menu it gets, hence the unique_ptr. The name is taken from the meta
        // object, so it is that of the actual class and not of the declared base.
        const std::unique_ptr<HomeMenuViewController> menu(AppDelegate::homeMenuForStyle(style));
        QCOMPARE(menu ? QString::fromLatin1(menu->metaObject()->className()) : QString(), screen);
        // A new menu has no items of its own; whoever makes it must call setDataSource.
        if (menu)
            QVERIFY(menu->dataSource().isEmpty());
    }

    void theCompiledInStyleIsTheGrid()
    {
        // Together with the "3: grid" row above, this fixes Product3ViewController as the menu
        // used by default.
        QCOMPARE(AppDelegate::homeMenuStyle, QStringLiteral("3"));
    }

    void tilesAndRowsLieAsTheStyleSays_data()
    {
        QTest::addColumn<Style>("style");
        QTest::addColumn<QRectF>("logo");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("second");
        QTest::addColumn<QRectF>("flag");
        QTest::addColumn<QRectF>("name");
        QTest::addColumn<QColor>("separator");

        // Two tiles of 140 share a line of 280, so the second starts at x 140 on the same line. A
        // row takes the whole 280, so the second starts one row height down, at y 50. Icon and
        // name are 20 high and centred in both: (60 - 20) / 2 = 20 for tiles and (50 - 20) / 2 =
        // 15 for rows.
        QTest::newRow("style 1, two tiles a line") << Style::Tiles << QRectF(0, 20, 261, 40) << QRectF(0, 0, 140, 60)
                                                   << QRectF(140, 0, 140, 60) << QRectF(10, 20, 20, 20) << QRectF(45, 20, 80, 20)
                                                   << QColor(80, 80, 80);
        QTest::newRow("style 2, one row a line") << Style::Rows << QRectF(15, 30, 101, 25) << QRectF(0, 0, 280, 50)
                                                 << QRectF(0, 50, 280, 50) << QRectF(20, 15, 20, 20) << QRectF(50, 15, 180, 20)
                                                 << QColor(31, 31, 31);
    }

    void tilesAndRowsLieAsTheStyleSays()
    {
        QFETCH(Style, style);
        QFETCH(QRectF, logo);
        QFETCH(QRectF, first);
        QFETCH(QRectF, second);
        QFETCH(QRectF, flag);
        QFETCH(QRectF, name);
        QFETCH(QColor, separator);
        HomeMenuViewController *menu = show(style);

        QCOMPARE(menu->view()->backgroundColor(), QColor(55, 55, 55));
        QCOMPARE(menu->topView()->frame(), QRectF(0, 0, 320, 64));
        QCOMPARE(menu->topView()->backgroundColor(), QColor(49, 104, 183));
        QVERIFY(!menu->topView()->leftButton() && !menu->topView()->rightButton() && !menu->topView()->extraButton());
        // The search also finds the bar's own background picture. With that removed, the logo must
        // be the single image left.
        QList<ImageView *> logos = menu->topView()->findChildren<ImageView *>();
        logos.removeOne(menu->topView()->background());
        QCOMPARE(logos.size(), 1);
        QCOMPARE(logos.first()->frame(), logo);
        QVERIFY(!logos.first()->image().isNull());
        // The grid begins where the 64 high bar ends. It is 320 wide although the cells of a line
        // reach only to x 280.
        QCOMPARE(menu->picCollectionView()->frame(), QRectF(0, 64, 320, 504));

        const QList<Product1Entity> items = menu->dataSource();
        // The name is an optional and value() throws when it is absent, so the first two sample
        // items must have names. They must also be in view, as tileNamed looks no further.
        MenuTileCell *firstCell = tileNamed(menu->picCollectionView(), items.at(0).name.value());
        MenuTileCell *secondCell = tileNamed(menu->picCollectionView(), items.at(1).name.value());
        QVERIFY(firstCell && secondCell);
        QCOMPARE(firstCell->frame(), first);
        QCOMPARE(secondCell->frame(), second);
        QCOMPARE(firstCell->bottom()->frame(), QRectF(QPointF(), first.size()));
        QCOMPARE(firstCell->flagImage()->frame(), flag);
        QCOMPARE(firstCell->nameLabel()->frame(), name);
        QCOMPARE(firstCell->nameLabel()->textColor(), QColor(Qt::white));
        QCOMPARE(firstCell->nameLabel()->textAlignment(), Qt::Alignment(Qt::AlignLeft));
        // Both separators are one unit thick and lie inside the cell: in a tile of 140 by 60 the
        // lower one is at y 59 and the right one at x 139.
        QCOMPARE(firstCell->bottomLine()->frame(), QRectF(0, first.height() - 1, first.width(), 1));
        QCOMPARE(firstCell->rightLine()->frame(), QRectF(first.width() - 1, 0, 1, first.height()));
        QCOMPARE(firstCell->bottomLine()->backgroundColor(), separator);
        QCOMPARE(firstCell->rightLine()->backgroundColor(), separator);
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(firstCell->backgroundView(), static_cast<QWidget *>(firstCell->normalBackground()));
        QVERIFY(!firstCell->normalBackground()->image().isNull());
        QVERIFY(!firstCell->highlightedBackground()->image().isNull());
        // The icons come from the portal through the image loader.
        QVERIFY(iconsLoaded(menu->picCollectionView()));

        // The subclass with the arrow belongs to the rows alone. For a plain tile the cast gives
        // null, and the arrow checks are passed over.
        auto *row = qobject_cast<Product2CollectionViewCell *>(firstCell);
        QCOMPARE(row != nullptr, style == Style::Rows);
        if (row) {
            // The arrow is centred in the 50 high row, (50 - 30) / 2 = 10, and ends at x 270, 10
            // short of the right edge.
            QCOMPARE(row->arrowImage()->frame(), QRectF(250, 10, 20, 30));
            QVERIFY(!row->arrowImage()->image().isNull());
        }
    }

    void aHighlightedOrSelectedItemShowsTheHighlightedPicture_data()
    {
        QTest::addColumn<Style>("style");
        QTest::newRow("style 1") << Style::Tiles;
        QTest::newRow("style 2") << Style::Rows;
    }

    void aHighlightedOrSelectedItemShowsTheHighlightedPicture()
    {
        QFETCH(Style, style);
        HomeMenuViewController *menu = show(style);
        CollectionView *grid = menu->picCollectionView();
        MenuTileCell *cell = tileNamed(grid, menu->dataSource().first().name.value());
        QVERIFY(cell);
        QCOMPARE(cell->shownBackground(), cell->normalBackground());

        // A finger that lands lights the item up; sliding off before lifting puts it out.
        const QPoint inside = cell->rect().center();
        QWidget *target = hitView(cell, inside);
        // A mouse event takes its position in the coordinates of the widget that receives it, so
        // the cell's centre is mapped into the child.
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(cell, inside));
        QCOMPARE(cell->shownBackground(), cell->highlightedBackground());
        QVERIFY(cell->highlightedBackground()->isVisible());
        // The release goes to the widget that got the press, as Qt does during a drag. A point 300
        // below the centre is well outside a cell 50 or 60 high.
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(cell, inside + QPoint(0, 300)));
        QCOMPARE(cell->shownBackground(), cell->normalBackground());
        QVERIFY(!cell->highlightedBackground()->isVisible());

        // A tap selects it, which keeps the highlighted picture; deselecting brings the normal one.
        QSignalSpy routed(menu, &HomeMenuViewController::routed);
        Touch::tap(cell, inside);
        // The spy was made after the slide-off, so this one signal is the tap's.
        QCOMPARE(routed.size(), 1);
        QCOMPARE(cell->shownBackground(), cell->highlightedBackground());
        // The cell was looked up by the first item's name, so its path is item 0.
        grid->deselectItemAtIndexPath(IndexPath::forItem(0, 0));
        QCOMPARE(cell->shownBackground(), cell->normalBackground());
    }

    void theListStyleRouterLeavesOutTheBlogAndTheHubs_data()
    {
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<bool>("opens");

        for (const char *type : {"1", "2", "3", "4", "5", "6"})
            QTest::newRow(type) << type << true;
        // "05" is refused although "5" opens, so the type is matched as text and a leading zero is
        // not dropped.
        for (const char *type : {"7", "101", "102", "103", "104", "05"})
            QTest::newRow(type) << type << false;
    }

    void theListStyleRouterLeavesOutTheBlogAndTheHubs()
    {
        QFETCH(QString, hudongtype);
        QFETCH(bool, opens);
        // The coltype "3" makes this an interaction, the kind of item whose target depends on
        // hudongtype. The other fields are the same in each row, so that hudongtype alone decides
        // the result.
        Product1Entity item;
        item.ID = QStringLiteral("35");
        item.name = QStringLiteral("天气预报");
        item.type = QStringLiteral("1");
        item.coltype = QStringLiteral("3");
        item.hudongtype = hudongtype;
        item.hudongurl = QStringLiteral("/shell/pages/banshi.html");
        const QString base = ServerAddresses::portal();

        const std::optional<MenuRoute> narrow = MenuRouter::route(item, base, MenuRouter::Interactions::WithoutBlogAndHubs);
        const std::optional<MenuRoute> full = MenuRouter::route(item, base);
        QCOMPARE(bool(narrow), opens);
        if (!narrow)
            return;
        // Restricting the interactions may take a route away but not alter it, so wherever the
        // narrow router gives one it must equal the full router's.
        QVERIFY(full);
        QCOMPARE(*narrow, *full);
    }

    void aTapRoutesAsTheGridDoes_data()
    {
        QTest::addColumn<Style>("style");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");

        // The names are looked up in the sample portal's menu; one that it lacks fails at the
        // index check and not at the tap.
        for (const char *name : {"山河要闻", "政务公开", "图片新闻", "专题专栏", "领导信箱", "网上办事", "随手拍", "政务微博", "矿权查询"})
            QTest::addRow("style 1, %s", name) << Style::Tiles << QString::fromUtf8(name) << true;
        for (const char *name : {"山河要闻", "图片新闻", "天气预报", "随手拍"})
            QTest::addRow("style 2, %s", name) << Style::Rows << QString::fromUtf8(name) << true;
        // Two of these, 政务微博 and 矿权查询, do open from the tiles above. In the rows the tap must pass
        // without a routed signal.
        for (const char *name : {"政务微博", "咨询建议", "违法举报", "举报热线", "矿权查询"})
            QTest::addRow("style 2, %s", name) << Style::Rows << QString::fromUtf8(name) << false;
    }

    void aTapRoutesAsTheGridDoes()
    {
        QFETCH(Style, style);
        QFETCH(QString, name);
        QFETCH(bool, opens);
        // Fetched once and handed to both menus, so that the two routes compared at the end come
        // from the same data.
        const QList<Product1Entity> items = sampleMenu();
        const qsizetype index = indexOf(items, name);
        QVERIFY(index >= 0);

        auto *grid = new Product3ViewController;
        grid->setDataSource(items);
        QSignalSpy gridRouted(grid, &HomeMenuViewController::routed);
        // The grid is not shown here. The selection is passed to it directly with a null
        // collection view, so its handler must manage with the index path alone.
        grid->didSelectItemAtIndexPath(nullptr, IndexPath::forItem(int(index), 0));
        QCOMPARE(gridRouted.size(), 1);
        // The spy outlives the grid and keeps its own copies of the signal's arguments, so the
        // route can still be read below.
        delete grid;

        HomeMenuViewController *menu = show(style, items);
        QSignalSpy routed(menu, &HomeMenuViewController::routed);
        CollectionView *collection = menu->picCollectionView();
        // Brings the item into view, since cells are searched only there. The offset is the item's
        // top, capped at the largest one allowed: row 6 starts at 6 * 50 = 300, and if the limit
        // were 246 the grid would scroll to 246 and show the row 54 below its upper edge.
        collection->setContentOffset(QPointF(0, qMin(collection->maximumContentOffset().y(),
                                                      collection->collectionViewLayout()->frameForItem(IndexPath::forItem(int(index), 0)).top())));
        MenuTileCell *cell = nullptr;
        // The cell is looked up anew at each poll, because cells can change after the scroll; the
        // pointer kept is that of the last, successful poll.
        QVERIFY(Touch::waitFor([&] { return (cell = tileNamed(collection, name)) != nullptr && iconsLoaded(collection); }));
        Touch::tap(cell, cell->rect().center());
        // Nothing waits between the tap and this count, so a route has to be sent before tap()
        // returns.
        QCOMPARE(routed.size(), opens ? 1 : 0);
        if (!opens)
            return;
        QCOMPARE(routed.first().first().value<MenuRoute>(), gridRouted.first().first().value<MenuRoute>());
    }

    void theSettingsSwitchAndTheHotlineAnswer()
    {
        // The menu needs no window here, as its actions are called directly.
        Product1ViewController menu;
        QSignalSpy routed(&menu, &HomeMenuViewController::routed);
        menu.actionSetting();
        QCOMPARE(routed.size(), 1);
        QCOMPARE(routed.first().first().value<MenuRoute>(), MenuRoute(SettingViewControllerArgs{.delegate = ScreenDelegate::Opener}));

        Application &application = Application::sharedApplication();
        // This alert has the same text and buttons as the hotline's; the tag set below is all that
        // tells them apart.
        AlertView other(QStringLiteral("热线"), QString(), QStringLiteral("拨打"), {QStringLiteral("取消")});
        menu.clickedButtonAtIndex(&other, 0);
        AlertView hotline(QStringLiteral("热线"), QString(), QStringLiteral("拨打"), {QStringLiteral("取消")});
        hotline.setTag(Product1ViewController::alertTag);
        menu.clickedButtonAtIndex(&hotline, 1);
        // Neither button 0 of the untagged alert nor button 1 of the tagged one may dial. It takes
        // the tag and button 0 together.
        QVERIFY(application.openedURLs().isEmpty());
        menu.clickedButtonAtIndex(&hotline, 0);
        QCOMPARE(application.openedURLs().size(), 1);
        Settings &settings = Settings::instance();
        // The expected number is read with the same fallback as the menu's, so the check holds
        // whether or not the run was given a hotline setting.
        QCOMPARE(application.openedURLs().first().toString(),
                 QStringLiteral("tel:") + settings.value(QStringLiteral("hotline"), Product1ViewController::defaultHotlineNumber));
        // The setting, when given, is the number dialled, digits only too.
        settings.setCommandLineValue(QStringLiteral("hotline"), QStringLiteral("00000000001"));
        // The same menu and alert now dial another number, so the setting has to be read at each
        // press and not kept from the start.
        menu.clickedButtonAtIndex(&hotline, 0);
        QCOMPARE(application.openedURLs().size(), 2);
        QCOMPARE(application.openedURLs().last().toString(), QStringLiteral("tel:") + settings.value(QStringLiteral("hotline")));
    }

private:
    // The sample portal's home menu, fetched and cached as at launch.
    QList<Product1Entity> sampleMenu()
    {
        bool ended = false;
        QObject owner;
        Product1Service service(&owner);
        // Both callbacks end the wait, so after a failed fetch the result is whatever the cache
        // holds. Only a wait of over ten seconds gives an empty list outright.
        service.requsetChannelList({{QStringLiteral("flag"), QString()}}, [&] { ended = true; }, [&](const Failure &) { ended = true; });
        if (!Touch::waitFor([&] { return ended; }, 10000))
            return {};
        return service.findInfoList();
    }

    // Gives the first match, or -1. An item without a name matches no text, since an empty
    // optional is unequal to any string.
    static qsizetype indexOf(const QList<Product1Entity> &items, const QString &name)
    {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).name == name)
                return i;
        }
        return -1;
    }

    // An empty list of items means the sample menu. The items are set before the menu enters the
    // window, so the first layout already has them. Neither wait reports its failure: the menu is
    // returned even if the window was not exposed or the icons did not load, so a test must check
    // what it relies on.
    HomeMenuViewController *show(Style style, const QList<Product1Entity> &items = {})
    {
        HomeMenuViewController *menu = makeMenu(style);
        menu->setDataSource(items.isEmpty() ? sampleMenu() : items);
        m_window->setRootViewController(menu);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return menu;
        Touch::waitFor([menu] { return iconsLoaded(menu->picCollectionView()); });
        return menu;
    }

    // Made afresh for each test by init(); show() needs it.
    std::unique_ptr<DeviceWindow> m_window;
};

PORTAL_TEST(MenuStylesTest)
#include "MenuStylesTest.moc"
