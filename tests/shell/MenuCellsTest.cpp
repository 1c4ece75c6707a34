/*
 * Puts menu views into a real device window and checks their look and their answer to taps. init()
 * sets up the database fixture first and the window after it, cleanup() takes them down in reverse
 * order, and each test gives m_window its own content. The grid test asks the collection view for
 * a header directly, while the shortcut test runs once for each button and compares its place, the
 * captions and the delegate's calls.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/ShortcutBar.h"
#include "shell/LeftHeaderView.h"
#include "shell/Product3ViewController.h"
#include "shell/RightFirstCell.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace platform;

// Views of the two side menus that no menu shows: the grid's section header and the user
// menu's row of shortcuts.
class MenuCellsTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void init()
    {
        DatabaseTest::init();
        m_window = std::make_unique<DeviceWindow>();
    }

    void cleanup()
    {
        // The window goes first, so that its views are gone before the base class takes down the
        // fixture they were made in.
        m_window.reset();
        DatabaseTest::cleanup();
    }

    // The home-menu grid knows the header by its identifier, but its layout gives headers no
    // room, so none is ever made; made by hand it is a grey line on a clear ground.
    void theGridRegistersAHeaderItNeverShows()
    {
        auto *menu = new Product3ViewController;
        Product1Entity item;
        item.ID = QStringLiteral("1");
        item.name = QStringLiteral("山河要闻");
        // The same item is given four times; entries with equal ids are not merged, so four cells
        // are expected.
        menu->setDataSource({item, item, item, item});
        m_window->setRootViewController(menu);
        m_window->show();
        CollectionView *grid = menu->picCollectionView();
        QTRY_COMPARE(grid->visibleCells().size(), 4);
        // Looked at only once the cells are there. Before the layout has run, a missing header
        // would prove nothing.
        QVERIFY(!grid->headerForSection(0));
        QVERIFY(ViewQuery::allOf<LeftHeaderView>(m_window.get()).isEmpty());

        // Getting a header of the right type back for this identifier is what shows that the grid
        // has registered it.
        auto *header = qobject_cast<LeftHeaderView *>(
            grid->dequeueReusableSupplementaryViewOfKind(CollectionView::elementKindSectionHeader, QStringLiteral("LeftHeaderView"),
                                                         IndexPath::forItem(0, 0)));
        QVERIFY(header);
        QCOMPARE(header->backgroundColor(), QColor(Qt::transparent));
        QCOMPARE(header->bottomView()->frame(), QRectF(0, 10, Screen::width(), 1));
        QCOMPARE(header->bottomView()->backgroundColor(), QColor(225, 225, 225));
    }

    void theShortcutRowPassesEachTapOn_data()
    {
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("caption");
        QTest::newRow("search") << int(ShortcutBar::Shortcut::Search) << "搜索";
        QTest::newRow("subscriptions") << int(ShortcutBar::Shortcut::Sub) << "订阅";
        QTest::newRow("messages") << int(ShortcutBar::Shortcut::Msg) << "消息";
        QTest::newRow("favourites") << int(ShortcutBar::Shortcut::Fav) << "收藏";
    }
    void theShortcutRowPassesEachTapOn()
    {
        QFETCH(int, shortcut);
        QFETCH(QString, caption);
        auto *view = new View(QRectF(0, 0, Screen::width(), Screen::height()));
        m_window->setRootView(view);
        m_window->show();
        auto *cell = new RightFirstCell(TableViewCell::Style::Default, QStringLiteral("RightFirstCell"));
        view->addSubview(cell);
        // No table lays the cell out, so the test places it. A height of a quarter of the screen
        // width leaves room for square buttons.
        cell->setGeometry(0, 100, int(Screen::width()), int(Screen::width() / 4));

        Button *button = cell->shortcutBar()->button(ShortcutBar::Shortcut(shortcut));
        // The shortcut's integer value is also its position in the row. On a screen 320 wide,
        // value 2 puts the button at x 160, with 80 for both width and height.
        QCOMPARE(button->frame(), QRectF(shortcut * Screen::width() / 4, 0, Screen::width() / 4, Screen::width() / 4));
        QVERIFY(!button->backgroundImageForState(Button::State::Highlighted).isNull());
        QCOMPARE(ViewQuery::visibleTexts(cell), (QStringList{QStringLiteral("搜索"), QStringLiteral("订阅"), QStringLiteral("消息"),
                                                             QStringLiteral("收藏")}));

        // A delegate that does not answer the shortcut hears nothing; one that does hears it once.
        QStringList heard;
        // Makes a callback that notes one caption. The list is held by reference, so the callbacks
        // may run only while this function's list exists.
        const auto hear = [&heard](const char *name) { return [&heard, name] { heard << QString::fromUtf8(name); }; };
        // This tap falls before a delegate is set. If the cell kept it and delivered it later, the
        // list would end with two captions instead of one.
        Touch::tap(button);
        RightFirstCellDelegate delegate{hear("搜索"), hear("订阅"), hear("消息"), hear("收藏")};
        cell->setDelegate(delegate);
        Touch::tap(button);
        QCOMPARE(heard, QStringList{caption});
    }

private:
    std::unique_ptr<DeviceWindow> m_window;
};

PORTAL_TEST(MenuCellsTest)
#include "MenuCellsTest.moc"
