/*
 * Builds the slider cell directly, hands it items whose picture addresses point at the test
 * portal, and checks the frames, dots, title colour and tap that result. init() makes a new stage
 * for each test function and data row, with a route under /slider/ that notes each requested path
 * in m_requested and answers with a picture. itemWith() joins those addresses with commas into one
 * field, which the cell shows as one page per address. It reads the portal's address from the
 * stage, so it works only while a stage exists.
 */
#include "ListScreenStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ListCell.h"
#include "columns/TopPicLargerCell.h"
#include "platform/core/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

#include <QTest>

using namespace platform;

// The article list's picture slider, which no list makes: its pages, dots, title and tap.
class TopPicLargerCellTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_stage = std::make_unique<ListScreenStage>();
        QVERIFY(m_stage->ready());
        // The test object outlives each stage, so without this the paths of one data row would
        // still be in the list when the next compares it.
        m_requested.clear();
        m_stage->harness.portal().addPrefixRoute(QStringLiteral("/slider/"), [this](const PostedRequest &request) {
            m_requested.append(request.path);
            return RouteReply::file(ListScreenStage::picture(request.path), "image/png");
        });
    }
    void cleanup() { m_stage.reset(); }

    void picturesArePagesOfTheStrip_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("dots");
        QTest::newRow("one picture") << QStringList{"source/a.png"} << false;
        QTest::newRow("three pictures") << QStringList{"source/a.png", "middle/b.png", "c.png"} << true;
    }
    void picturesArePagesOfTheStrip()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, dots);
        TopPicLargerCell cell(TableViewCell::Style::Default, QStringLiteral("kTopPicLargerCell"));
        cell.setCellData({itemWith(files)}, 0);

        const int count = int(files.size());
        const double width = Screen::width();
        QCOMPARE(cell.pictures().size(), count);
        // The single image view the cell exposes is the last page's, not the first's or the
        // visible one's.
        QCOMPARE(cell.bigImageView(), cell.pictures().last());
        // Pages lie side by side, one screen width each: at a width of 320 the third starts at x =
        // 640.
        for (int i = 0; i < count; ++i)
            QCOMPARE(cell.pictures().at(i)->frame(), QRectF(i * width, 0, width, 220));
        QCOMPARE(cell.bigImageScrollView()->contentSize(), QSizeF(count * width, 220));
        QCOMPARE(cell.bigImageScrollView()->frame(), QRectF(0, 0, width, 220));
        // The title band is the bottom 30 points of the picture: 190 + 30 = 220. The label shares
        // it, inset by 10 points on both sides.
        QCOMPARE(cell.titleLabelBackView()->frame(), QRectF(0, 190, width, 30));
        QCOMPARE(cell.titleLable()->frame(), QRectF(10, 190, width - 20, 30));

        // With one picture the dots leave the row; with more they count the pages, 16 points each.
        QCOMPARE(cell.pageControl()->parent() != nullptr, dots);
        QCOMPARE(cell.pageControl()->isHidden(), !dots);
        if (dots) {
            QCOMPARE(cell.pageControl()->numberOfPages(), count);
            // The dots stay centred on x = 280 however many there are: three give a width of 48
            // starting at 280 - 24 = 256, and so ending at 304.
            QCOMPARE(cell.pageControl()->frame(), QRectF(280 - 8 * count, 167, 16 * count, 16));
        }

        // Every address is asked for as it is, with no size word put in.
        QStringList expected;
        for (const QString &file : files)
            expected.append(QStringLiteral("/slider/") + file);
        // Pictures load in the background and may be asked for in any order, so both lists are
        // sorted, and the comparison is retried until they match or time runs out.
        QTRY_COMPARE(sorted(m_requested), sorted(expected));
    }

    // A row that lost its dots keeps them lost; an item without pictures empties the strip.
    void aReusedRowFollowsItsNewItem()
    {
        TopPicLargerCell cell(TableViewCell::Style::Default, QStringLiteral("kTopPicLargerCell"));
        const QList<TitleEntity> items{itemWith({"a.png"}), itemWith({"a.png", "b.png", "c.png"}),
                                       itemWith({}, QStringLiteral("无图快讯"))};
        // The one-picture item has to come first: it is what takes the dots out of the row, so
        // that the next call can show they do not return with three pictures.
        cell.setCellData(items, 0);
        cell.setCellData(items, 1);
        QCOMPARE(cell.pictures().size(), 3);
        QVERIFY(!cell.pageControl()->parent());
        QVERIFY(cell.pageControl()->isHidden());

        cell.setCellData(items, 2);
        QVERIFY(cell.pictures().isEmpty());
        // With no pages there is no last picture, so the accessor gives null.
        QVERIFY(!cell.bigImageView());
        QCOMPARE(cell.titleLable()->text(), QStringLiteral("无图快讯"));
    }

    // A missing mark counts as unread, the same as "NO".
    void theTitleTakesTheReadColour_data()
    {
        QTest::addColumn<std::optional<QString>>("read");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("read") << std::optional<QString>(QStringLiteral("YES")) << ListCell::readColor();
        QTest::newRow("not read") << std::optional<QString>(QStringLiteral("NO")) << ListCell::unreadColor();
        QTest::newRow("no mark") << std::optional<QString>() << ListCell::unreadColor();
    }
    void theTitleTakesTheReadColour()
    {
        QFETCH(std::optional<QString>, read);
        QFETCH(QColor, colour);
        TitleEntity item = itemWith({"a.png"});
        item.strInfoIsRead = read;
        TopPicLargerCell cell(TableViewCell::Style::Default, QStringLiteral("kTopPicLargerCell"));
        // A new cell's title is white, so the colour compared after setCellData() was put there by
        // that call.
        QCOMPARE(cell.titleLable()->textColor(), QColor(Qt::white));
        cell.setCellData({item}, 0);
        QCOMPARE(cell.titleLable()->text(), QStringLiteral("山河新区开工"));
        QCOMPARE(cell.titleLable()->textColor(), colour);
    }

    void scrollingMovesTheDotsAndATapReachesTheDelegate()
    {
        auto *cell = new TopPicLargerCell(TableViewCell::Style::Default, QStringLiteral("kTopPicLargerCell"));
        m_stage->view->addSubview(cell);
        cell->setGeometry(0, 0, int(Screen::width()), 220);
        cell->setCellData({itemWith({"a.png", "b.png", "c.png"})}, 0);
        // Page numbers start at 0, so an offset of two widths is page 2, the last of three.
        cell->bigImageScrollView()->setContentOffset(QPointF(2 * Screen::width(), 0));
        QCOMPARE(cell->pageControl()->currentPage(), 2);
        // Half-way between two pages the number is rounded down: 1.5 widths gives page 1, not 2.
        cell->bigImageScrollView()->setContentOffset(QPointF(Screen::width() * 1.5, 0));
        QCOMPARE(cell->pageControl()->currentPage(), 1);

        // A delegate that does not answer the tap hears nothing of it.
        int taps = 0;
        // Both taps hit the same point, and just the second has a delegate to reach, so the final
        // count of 1 covers both cases.
        Touch::tap(cell->bigImageScrollView(), QPoint(100, 100));
        cell->setDelegate({[&taps] { ++taps; }});
        Touch::tap(cell->bigImageScrollView(), QPoint(100, 100));
        QCOMPARE(taps, 1);
    }

private:
    // An item with pictures at those paths under /slider/.
    TitleEntity itemWith(const QStringList &files, const QString &title = QStringLiteral("山河新区开工"))
    {
        TitleEntity item;
        item.strInfoTitle = title;
        QStringList urls;
        for (const QString &file : files)
            urls.append(m_stage->harness.portalUrl() + QStringLiteral("/slider/") + file);
        // An empty file list gives an empty string here, which is how the tests make an item
        // without pictures.
        item.strInfoPic = urls.join(QLatin1Char(','));
        return item;
    }

    // Sorts its own copy, so m_requested keeps its order of arrival.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    std::unique_ptr<ListScreenStage> m_stage;
    QStringList m_requested;
};

PORTAL_TEST(TopPicLargerCellTest)
#include "TopPicLargerCellTest.moc"
