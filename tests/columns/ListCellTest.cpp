/*
 * Checks the list cells by building them from hand-made TitleEntity items and reading back the
 * chosen class, row height, label texts, colours, frames and pictures. Most tests come as a pair,
 * where the slot ending in _data fills a table and the slot of the same name runs once per row of
 * it. Around such a run init makes a fresh TestHarness and sets the screen to 320 by 568, and
 * cleanup undoes both. The screen size is shared static state that the cells and the height rules
 * depend on, so a test sets it before it builds or measures anything. Pictures are served by the
 * harness's portal as flat colours that encode the requested path, so one pixel tells which file
 * arrived.
 */
#include "LayoutCheck.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/HaveDetailCell.h"
#include "columns/ListCellStyle.h"
#include "columns/OnePicLargerCell.h"
#include "columns/OnePicLeftCell.h"
#include "columns/OnlyPicLeftOneCell.h"
#include "columns/ThreePicTextCell.h"
#include "columns/TitleTimeSourceCell.h"
#include "util/PentharUtil.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace platform;

namespace {
// Nine characters at 17 points take roughly 153 points, so this title stays on one line even at
// the narrowest measuring width used here, 320 - 142 = 178.
const QString shortTitle = QStringLiteral("部长会见来访代表团");
// Has 53 characters and wraps at the widths used here. The reuse test's first 40 characters still
// need about 680 points, more than two lines of a 286 point label.
const QString longTitle = QStringLiteral("关于进一步加强国土空间规划编制和实施管理工作的通知，各地要结合实际认真贯彻落实并及时报告执行中的问题和建议");

// Builds the smallest item the tests need; callers add time, source or marks themselves. The list
// type given here goes through as it is, so a test that needs an absent one assigns listType
// afterwards.
TitleEntity record(const QString &listType, bool picture, const QString &title = shortTitle)
{
    TitleEntity item;
    item.strInfoId = QStringLiteral("1");
    item.strInfoTitle = title;
    item.listType = listType;
    // Only the presence of a picture matters to tests that keep this address, as they never look
    // at its pixels. picturesComeInTheirSize replaces it with addresses on the harness's portal.
    if (picture)
        item.strInfoPic = QStringLiteral("http://127.0.0.1:1/pic/source/a.png");
    return item;
}

// Relies on the panel being the first View directly under the content view. A view added before it
// in a cell would be measured in its place, and a cell without one breaks the precondition of
// first().
View *panelOf(ListCell *cell)
{
    return cell->contentView()->findChildren<View *>(Qt::FindDirectChildrenOnly).first();
}

// Makes a cell of a known class, gives it row 0 of the list and lays it out. The caller owns the
// result, and the screen size must be set beforehand because the width is read from Screen here.
template<typename Cell>
std::unique_ptr<Cell> laidCell(const QString &identifier, const QList<TitleEntity> &list, double height)
{
    auto cell = std::make_unique<Cell>(identifier);
    cell->setCellData(list, 0);
    // The height loses its fraction here: a row of 240.9375 gives a cell 240 high. Expected frames
    // that carry a fraction therefore cannot be derived from the cell's own height.
    cell->resize(Screen::width(), int(height));
    // A cell lays itself out when it is shown at its size.
    cell->show();
    return cell;
}

// The pictures the portal serves: the red channel tells the size word, the green one the file.
QImage servedPicture(const QString &path)
{
    // The size word is the folder just before the file name. For "/pic/mini/b.png" the parts are
    // "", "pic", "mini" and "b.png", so the word is "mini" and the colour comes out as (200, 100,
    // 0).
    const QStringList parts = path.split('/');
    // value() gives an empty string when the index is out of range, so a path with a single part
    // falls through to red 30 instead of failing.
    const QString word = parts.value(parts.size() - 2);
    // Words other than "mini" and "middle" share red 30, so "source" and "other" can't be told
    // apart by colour.
    const int red = word == QStringLiteral("mini") ? 200 : word == QStringLiteral("middle") ? 100 : 30;
    // Files a to d give green 50, 100, 150 and 200. Another first letter makes indexOf return -1
    // and green 0, which stays distinct from the four known files.
    const int green = 50 * (1 + int(QStringLiteral("abcd").indexOf(parts.last().left(1))));
    QImage image(8, 8, QImage::Format_RGB32);
    // A flat fill sent as PNG, which is lossless, lets a test compare a single pixel for equality
    // after the round trip.
    image.fill(QColor(red, green, 0));
    return image;
}
} // namespace

// The nine list cells: which one draws an item, its height, its texts, badge and pictures.
class ListCellTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, not just once per test, so no routes or loaded
    // state of the harness carry over. The _data slots run earlier still and can't use m_harness.
    void init()
    {
        Screen::setSize(QSize(320, 568));
        m_harness = std::make_unique<TestHarness>();
        // A failed check here keeps the test body from running, so the tests can use the harness
        // without checking it again.
        QVERIFY(m_harness->isReady());
        // One prefix route answers for whatever size and file a cell asks for. A wrong request
        // therefore shows up as a wrong colour rather than as a missing picture.
        m_harness->portal().addPrefixRoute(QStringLiteral("/pic/"),
                                           [](const PostedRequest &request) { return RouteReply::png(servedPicture(request.path)); });
    }

    // Runs after a failed comparison too, which matters because QCOMPARE returns from the test at
    // once. A test that widened the screen to 375 would otherwise leave that size to whatever runs
    // next.
    void cleanup()
    {
        m_harness.reset();
        Screen::setSize(QSize(320, 568));
    }

    void styleChoosesTheCell_data()
    {
        // A plain character literal streamed into a row is stored as a QString, so the string
        // columns must be declared as QString to match.
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("tableStyle");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("className");

        QTest::newRow("1 with picture") << "1" << "" << true << "kOnlyTitleCell_1" << "OnlyTitleCell";
        QTest::newRow("2") << "2" << "" << false << "kTitleTimeSourceCell_2" << "TitleTimeSourceCell";
        QTest::newRow("3 with picture") << "3" << "" << true << "kHaveDetailCell_3" << "HaveDetailCell";
        QTest::newRow("4") << "4" << "" << true << "kOnePicLeftCell_4" << "OnePicLeftCell";
        QTest::newRow("5") << "5" << "" << true << "kOnePicRightCell_5" << "OnePicRightCell";
        QTest::newRow("6") << "6" << "" << true << "kThreePicTextCell_6" << "ThreePicTextCell";
        QTest::newRow("7") << "7" << "" << true << "kOnePicLargerCell_7" << "OnePicLargerCell";
        QTest::newRow("8") << "8" << "" << true << "kOnlyPicLeftOneCell_8" << "OnlyPicLeftOneCell";
        QTest::newRow("9") << "9" << "" << true << "kOnlyPicLeftTwoCell_9" << "OnlyPicLeftTwoCell";
        // A number without a cell of its own is handled like text that is no number: the picture
        // decides, giving the right-hand picture cell here.
        QTest::newRow("12 with picture") << "12" << "" << true << "kOnePicRightCell_5" << "OnePicRightCell";
        QTest::newRow("not a number with picture") << "abc" << "" << true << "kOnePicRightCell_5" << "OnePicRightCell";
        // Styles 7 and 8 need a picture to get their own cell; without one they fall back to the
        // cell of style 2.
        QTest::newRow("7 without picture") << "7" << "" << false << "kTitleTimeSourceCell_2" << "TitleTimeSourceCell";
        QTest::newRow("8 without picture") << "8" << "" << false << "kTitleTimeSourceCell_2" << "TitleTimeSourceCell";
        // The list's style steps in only when the item's own is empty or blank. Once it does, it
        // beats the picture rule: this item has a picture and still gets the style 2 cell.
        QTest::newRow("empty takes the list's 2") << "" << "2" << true << "kTitleTimeSourceCell_2" << "TitleTimeSourceCell";
        QTest::newRow("blank takes the list's 6") << "  " << "6" << true << "kThreePicTextCell_6" << "ThreePicTextCell";
        QTest::newRow("own style beats the list's") << "1" << "6" << true << "kOnlyTitleCell_1" << "OnlyTitleCell";
        QTest::newRow("no style, no picture") << "" << "" << false << "kTitleTimeSourceCell_2" << "TitleTimeSourceCell";
        QTest::newRow("no style, picture") << "" << "" << true << "kOnePicRightCell_5" << "OnePicRightCell";
    }

    void styleChoosesTheCell()
    {
        QFETCH(QString, listType);
        QFETCH(QString, tableStyle);
        QFETCH(bool, picture);
        QFETCH(QString, identifier);
        QFETCH(QString, className);
        const QString chosen = ListCellStyle::reuseIdentifier(record(listType, picture), tableStyle);
        QCOMPARE(chosen, identifier);
        // makeCell hands back a raw pointer that the test has to own.
        std::unique_ptr<ListCell> cell(ListCellStyle::makeCell(chosen));
        // The meta-object gives the class of the object itself although it is held as a ListCell.
        // This catches an identifier that is right but leads to the wrong class.
        QCOMPARE(QString::fromLatin1(cell->metaObject()->className()), className);
        QCOMPARE(cell->reuseIdentifier(), identifier);
    }

    void rowHeightFollowsTheStyle_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("title");
        // The height is max(minimum, h + extra) with h measured at the screen width less inset;
        // a fixed height has no measure (inset -1).
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("extra");
        QTest::addColumn<double>("minimum");

        // The minimum wins as long as the title measures 50 or less, since 50 + 25 = 75. For style
        // 3 the turning point is 90 - 47 = 43, and for styles 4 and 5 it is 90 - 55 = 35.
        QTest::newRow("1 short title") << 320 << "1" << false << shortTitle << 34.0 << 25.0 << 75.0;
        QTest::newRow("1 long title") << 320 << "1" << false << longTitle << 34.0 << 25.0 << 75.0;
        QTest::newRow("2 has no minimum") << 320 << "2" << true << shortTitle << 34.0 << 70.0 << 0.0;
        QTest::newRow("3 short title") << 320 << "3" << false << shortTitle << 34.0 << 47.0 << 90.0;
        QTest::newRow("3 long title") << 320 << "3" << false << longTitle << 34.0 << 47.0 << 90.0;
        QTest::newRow("4 long title") << 320 << "4" << true << longTitle << 142.0 << 55.0 << 90.0;
        QTest::newRow("5 short title") << 320 << "5" << true << shortTitle << 142.0 << 55.0 << 90.0;
        // The measuring width grows with the screen, from 320 - 142 = 178 to 375 - 142 = 233, so
        // the same title may need fewer lines.
        QTest::newRow("5 on a wide screen") << 375 << "5" << true << longTitle << 142.0 << 55.0 << 90.0;
        QTest::newRow("6 long title") << 320 << "6" << true << longTitle << 34.0 << 121.0 << 155.0;
        // For style 7 the title plays no part, only the picture does: 210 with one and 90 without.
        QTest::newRow("7 with picture") << 320 << "7" << true << longTitle << -1.0 << 210.0 << 0.0;
        QTest::newRow("7 without picture") << 320 << "7" << false << longTitle << -1.0 << 90.0 << 0.0;
        QTest::newRow("8") << 320 << "8" << true << longTitle << -1.0 << 160.0 << 0.0;
        QTest::newRow("9") << 320 << "9" << true << shortTitle << -1.0 << 160.0 << 0.0;
        // Style 12 is drawn by the same cell as style 5, yet its height is a fixed 90. The long
        // title proves it, as a measured row would be taller.
        QTest::newRow("12 with picture") << 320 << "12" << true << longTitle << -1.0 << 90.0 << 0.0;
    }

    void rowHeightFollowsTheStyle()
    {
        QFETCH(int, screenWidth);
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        QFETCH(QString, title);
        QFETCH(double, inset);
        QFETCH(double, extra);
        QFETCH(double, minimum);
        // heightForRow is given no width, so the screen must have its size before the call.
        Screen::setSize(QSize(screenWidth, 568));
        double expected = extra;
        if (inset >= 0) {
            // The expected height comes from the same measuring function instead of a literal,
            // which keeps the test independent of the metrics of the installed font.
            const double h = PentharUtil::calculateHeightOfLabelWithLableText(title, Font::systemFontOfSize(17),
                                                                              QSizeF(screenWidth - inset, 500));
            // Without this check a measure of 0 could go unnoticed wherever the minimum decides
            // the height.
            QVERIFY(h > 0);
            expected = std::max(minimum, h + extra);
        }
        QCOMPARE(ListCellStyle::heightForRow(record(listType, picture, title), QString(), ListCellStyle::RowHeights::Measured), expected);
    }

    // The lists that keep fixed heights each read the style their own way; a row where two of
    // them part tells them apart.
    void fixedRowHeightsReadTheStyleTheirOwnWay_data()
    {
        QTest::addColumn<ListCellStyle::RowHeights>("heights");
        QTest::addColumn<std::optional<QString>>("listType");
        QTest::addColumn<QString>("tableStyle");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<double>("height");

        using H = ListCellStyle::RowHeights;
        const std::optional<QString> none;
        // This optional holds a value that happens to be an empty string, unlike the one above,
        // which holds nothing. The rows below test the two states separately.
        const std::optional<QString> empty = QString();
        const std::optional<QString> six = QStringLiteral("6");
        // With this rule the list type alone sets the height and the missing picture is not
        // considered, so 155 stands where the next two rows give 90.
        QTest::newRow("search: style 6 without picture keeps its height") << H::ListTypeAlone << six << QString() << false << 155.0;
        QTest::newRow("message centre: style 6 without picture is a title row") << H::ByCell << six << QString() << false << 90.0;
        QTest::newRow("favourites: style 6 without picture is a title row") << H::Favourites << six << QString() << false << 90.0;
        // The list's style 7 would give 210 with this picture, as it does in the next row. Getting
        // 90 shows that the style was not consulted.
        QTest::newRow("search: no list type ignores the list's style") << H::ListTypeAlone << none << QStringLiteral("7") << true << 90.0;
        QTest::newRow("message centre: no list type takes the list's style") << H::ByCell << none << QStringLiteral("7") << true << 210.0;
        // Here too the list's style 7 is passed over, but the result is the 75 of style 1 and not
        // the 90 that the search rule gives.
        QTest::newRow("favourites: no list type is style 1") << H::Favourites << none << QStringLiteral("7") << false << 75.0;
        QTest::newRow("favourites: an empty list type is style 1") << H::Favourites << empty << QString() << false << 75.0;
        QTest::newRow("message centre: an empty list type and no style") << H::ByCell << empty << QString() << false << 90.0;
        QTest::newRow("message centre: style 1 without picture") << H::ByCell << std::optional<QString>(QStringLiteral("1")) << QString() << false << 75.0;
        QTest::newRow("favourites: style 8 with picture") << H::Favourites << std::optional<QString>(QStringLiteral("8")) << QString() << true << 160.0;
        QTest::newRow("message centre: style 12 with picture") << H::ByCell << std::optional<QString>(QStringLiteral("12")) << QString() << true << 90.0;
    }

    void fixedRowHeightsReadTheStyleTheirOwnWay()
    {
        QFETCH(ListCellStyle::RowHeights, heights);
        QFETCH(std::optional<QString>, listType);
        QFETCH(QString, tableStyle);
        QFETCH(bool, picture);
        QFETCH(double, height);
        Screen::setSize(QSize(320, 568));
        // The list type is assigned as an optional on the next line because record() takes a plain
        // string and can't express an absent one.
        TitleEntity item = record(QString(), picture);
        item.listType = listType;
        QCOMPARE(ListCellStyle::heightForRow(item, tableStyle, heights), height);
    }

    void onlyYesIsRead_data()
    {
        QTest::addColumn<std::optional<QString>>("mark");
        QTest::addColumn<QColor>("color");

        // The unread colour is 51 per channel against 125 for a read item, so a read title appears
        // paler. Anything but the exact upper-case mark keeps the darker one.
        const QColor unread(0x33, 0x33, 0x33);
        QTest::newRow("YES") << std::optional<QString>(QStringLiteral("YES")) << QColor(125, 125, 125);
        QTest::newRow("yes") << std::optional<QString>(QStringLiteral("yes")) << unread;
        QTest::newRow("1") << std::optional<QString>(QStringLiteral("1")) << unread;
        QTest::newRow("empty") << std::optional<QString>(QString()) << unread;
        QTest::newRow("absent") << std::optional<QString>() << unread;
    }

    void onlyYesIsRead()
    {
        QFETCH(std::optional<QString>, mark);
        QFETCH(QColor, color);
        TitleEntity item = record(QStringLiteral("2"), false);
        item.strInfoIsRead = mark;
        // Gives the source label a text of its own, since its colour is compared as well.
        item.strSource = QStringLiteral("山河资源部");
        auto styleTwo = laidCell<TitleTimeSourceCell>(QStringLiteral("kTitleTimeSourceCell_2"), {item}, 90);
        QCOMPARE(styleTwo->titleLable()->textColor(), color);
        QCOMPARE(styleTwo->timeLable()->textColor(), color);
        QCOMPARE(styleTwo->sourceLable()->textColor(), color);
        // The same item goes through three cell classes, because the colour has to reach the
        // summary of style 3 and the title of style 7 too. Its list type stays "2"; the class is
        // fixed by the template argument.
        auto styleThree = laidCell<HaveDetailCell>(QStringLiteral("kHaveDetailCell_3"), {item}, 90);
        QCOMPARE(styleThree->detailLable()->textColor(), color);
        auto styleSeven = laidCell<OnePicLargerCell>(QStringLiteral("kOnePicLargerCell_7"), {item}, 210);
        QCOMPARE(styleSeven->titleLable()->textColor(), color);
    }

    void badgeStandsInForTheTime_data()
    {
        QTest::addColumn<QString>("infoType");
        QTest::addColumn<QString>("poiType");
        QTest::addColumn<QString>("badge");

        QTest::newRow("article") << "1" << "" << "";
        QTest::newRow("web page") << "5" << "" << "hostCellImage05.png";
        QTest::newRow("video") << "6" << "" << "hostCellImage06.png";
        // The map kind tells apart two badges of type 7: "2" gives the route badge and "3" the
        // street view one. Without a kind the street view badge is used, as the row after next
        // shows.
        QTest::newRow("route map") << "7" << "2" << "hostCellImage07.png";
        QTest::newRow("street view") << "7" << "3" << "hostCellImage07_1.png";
        QTest::newRow("located, no map kind") << "7" << "<none>" << "hostCellImage07_1.png";
        QTest::newRow("column list") << "8" << "" << "hostCellImage08.png";
        QTest::newRow("channel") << "9" << "" << "hostCellImage08.png";
        // Leading digits are enough: "05abc" counts as 5, while text that starts with no digit
        // gets no badge.
        QTest::newRow("number with text after it") << "05abc" << "" << "hostCellImage05.png";
        QTest::newRow("not a number") << "web" << "" << "";
    }

    void badgeStandsInForTheTime()
    {
        QFETCH(QString, infoType);
        QFETCH(QString, poiType);
        QFETCH(QString, badge);
        TitleEntity item = record(QStringLiteral("2"), false);
        item.infoType = infoType;
        if (poiType != QStringLiteral("<none>"))
            item.strPoiType = poiType;
        TitleEntity article = record(QStringLiteral("2"), false);
        // The time is text holding milliseconds since the epoch, here 300000 before now. The age
        // is worked out again when the cell is filled, so the expected five minutes hold only
        // while the test runs for well under a minute.
        article.strInfoTime = QString::number(QDateTime::currentMSecsSinceEpoch() - 5 * 60 * 1000);
        article.infoType = QStringLiteral("1");

        auto cell = laidCell<TitleTimeSourceCell>(QStringLiteral("kTitleTimeSourceCell_2"), {item, article}, 90);
        // Time and badge exclude each other, so exactly one of these two views is hidden,
        // whichever row runs.
        QCOMPARE(cell->timeLable()->isHidden(), !badge.isEmpty());
        QCOMPARE(cell->hostImageView()->isHidden(), badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(cell->hostImageView()->image().toImage(), Image::named(badge).toImage());

        // Reused for an article, the cell shows the time again.
        cell->setCellData({item, article}, 1);
        QVERIFY(!cell->timeLable()->isHidden());
        QVERIFY(cell->hostImageView()->isHidden());
        QCOMPARE(cell->timeLable()->text(), QStringLiteral("5分钟前"));
    }

    void detailTitleIsCutAfter27_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");

        QTest::newRow("27 stands whole") << 27 << 27;
        QTest::newRow("28 is cut") << 28 << 27;
        QTest::newRow("40 is cut") << 40 << 27;
    }

    void detailTitleIsCutAfter27()
    {
        QFETCH(int, length);
        QFETCH(int, shown);
        // Doubling the long title gives 106 characters, enough for the lengths in the table.
        const QString title = QString(longTitle + longTitle).left(length);
        auto cell = laidCell<HaveDetailCell>(QStringLiteral("kHaveDetailCell_3"), {record(QStringLiteral("3"), false, title)}, 90);
        // The expected text is the bare first 27 characters, so an ellipsis added to the string by
        // the cell would fail.
        QCOMPARE(cell->titleLable()->text(), title.left(shown));
    }

    void partsFollowTheTitle()
    {
        // Style 3: a one-line title leaves the summary at 63; a long one puts it 10 below.
        auto oneLine = laidCell<HaveDetailCell>(QStringLiteral("kHaveDetailCell_3"), {record(QStringLiteral("3"), false)}, 90);
        // The summary's line stands centred where the device's 12-high line would.
        QCOMPARE(oneLine->detailLable()->frame().center().y(), 63.0 + 6);
        const QString tall = QStringLiteral("山河资源部关于做好二〇一五年度土地变更调查工作的通知各地要认真组织");
        auto threeLines = laidCell<HaveDetailCell>(QStringLiteral("kHaveDetailCell_3"), {record(QStringLiteral("3"), false, tall)}, 120);
        const QRectF title = threeLines->titleLable()->frame();
        // Confirms that the title is at least 43 high, the point where title plus 47 reaches the
        // 90 minimum. Below that the next comparison would test the wrong case.
        QVERIFY(title.height() + 47 >= 90);
        QCOMPARE(threeLines->detailLable()->frame().center().y(), title.bottom() + 10 + 6);

        // Style 4: the picture centres against a title taller than it.
        auto shortLeft = laidCell<OnePicLeftCell>(QStringLiteral("kOnePicLeftCell_4"), {record(QStringLiteral("4"), true)}, 90);
        QCOMPARE(shortLeft->imageView()->frame(), QRectF(10, 10, 88, 66));
        QCOMPARE(shortLeft->titleLable()->frame().width(), 195.0);
        auto longLeft = laidCell<OnePicLeftCell>(QStringLiteral("kOnePicLeftCell_4"), {record(QStringLiteral("4"), true, longTitle)}, 150);
        const double t = longLeft->titleLable()->frame().height();
        // Makes sure the title with its 20 of margin exceeds the 66-high picture. Otherwise the
        // formula below would give an offset of 10 or less and prove nothing about centring.
        QVERIFY(t + 20 > 66);
        // A title 100 high, for example, puts the picture at 10 + (120 - 66) / 2 = 37. At a height
        // of 46 the formula gives 10, the place it has beside a short title.
        QCOMPARE(longLeft->imageView()->frame().y(), 10 + (t + 20 - 66) / 2);
    }

    // A cell reused for a row of the same height takes the new title's frames.
    void aReusedCellFollowsItsNewTitle_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");

        QTest::newRow("title only") << "kOnlyTitleCell_1" << "1" << false;
        QTest::newRow("title, time and source") << "kTitleTimeSourceCell_2" << "2" << false;
        QTest::newRow("title and summary") << "kHaveDetailCell_3" << "3" << false;
        QTest::newRow("picture right") << "kOnePicRightCell_5" << "5" << true;
        QTest::newRow("three pictures") << "kThreePicTextCell_6" << "6" << true;
    }

    void aReusedCellFollowsItsNewTitle()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        const QList<TitleEntity> rows{record(listType, picture), record(listType, picture, longTitle.left(40))};
        std::unique_ptr<ListCell> cell(ListCellStyle::makeCell(identifier));
        cell->setCellData(rows, 0);
        // The height stays at 200 for both rows, so no resize can trigger a new layout later. The
        // frames have to change because of setCellData itself.
        cell->resize(Screen::width(), 200);
        cell->show();
        // Takes the first Label found in the cell as the title, which ties the test to the order
        // in which the cells create their labels. The pointer stays in use after the second
        // setCellData, so the cell must keep its label.
        const auto *title = cell->findChild<Label *>();
        const double oneLine = title->frame().height();

        cell->setCellData(rows, 1);
        QVERIFY(title->frame().height() > oneLine);
        QVERIFY(title->showsWholeText() || title->truncatesByChoice());
    }

    void panelsFollowTheScreenWidth_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("320") << 320;
        QTest::newRow("375") << 375;
    }

    void panelsFollowTheScreenWidth()
    {
        QFETCH(int, screenWidth);
        Screen::setSize(QSize(screenWidth, 667));
        auto styleTwo = laidCell<TitleTimeSourceCell>(QStringLiteral("kTitleTimeSourceCell_2"), {record(QStringLiteral("2"), false)}, 100);
        const QRectF panel = panelOf(styleTwo.get())->frame();
        // The panel keeps 7 free on either side, which makes it 306 wide on a 320 screen and 361
        // on a 375 one.
        QCOMPARE(panel, QRectF(7, 5, screenWidth - 14, 90));
        QCOMPARE(styleTwo->sourceLable()->frame().right(), panel.width() - 10);

        auto styleEight = laidCell<OnlyPicLeftOneCell>(QStringLiteral("kOnlyPicLeftOneCell_8"), {record(QStringLiteral("8"), true)}, 160);
        QCOMPARE(panelOf(styleEight.get())->frame().height(), 155.0);
        // These two frames hold at both screen widths, so the pictures of style 8 do not scale.
        // Their lower edges line up: 5 + 146 and 80.5 + 70.5 are both 151.
        QCOMPARE(styleEight->largerImageView()->frame(), QRectF(5, 5, 195, 146));
        QCOMPARE(styleEight->downImageView()->frame(), QRectF(205, 80.5, 96, 70.5));
    }

    // The large picture takes the card's width less 20 at 16:9: on a wider screen the card and
    // the row grow by what the picture grew, so the title stays on the card under it, in every
    // list's row.
    void largePictureCardHoldsItsTitle_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<double>("row");
        QTest::newRow("320") << 320 << 210.0;
        // Writing 16.0 keeps the division from being cut to whole numbers: 55 * 9 / 16.0 is
        // 30.9375, so the row is 240.9375 high.
        QTest::newRow("375") << 375 << 210 + 55 * 9 / 16.0;
    }

    void largePictureCardHoldsItsTitle()
    {
        QFETCH(int, screenWidth);
        QFETCH(double, row);
        Screen::setSize(QSize(screenWidth, 667));
        const TitleEntity item = record(QStringLiteral("7"), true);
        using H = ListCellStyle::RowHeights;
        // Unlike the fixed heights tested above, this one must be the same under the four rules,
        // since the card grows with the screen in whichever list it appears.
        for (const H heights : {H::Measured, H::ListTypeAlone, H::ByCell, H::Favourites})
            QCOMPARE(ListCellStyle::heightForRow(item, QString(), heights), row);
        auto cell = laidCell<OnePicLargerCell>(QStringLiteral("kOnePicLargerCell_7"), {item}, row);
        // At 375 the panel is expected to be 235.9375 high although laidCell gave the cell a whole
        // 240, so the fraction has to come from the cell's own calculation.
        QCOMPARE(panelOf(cell.get())->frame(), QRectF(7, 5, screenWidth - 14, row - 5));
        // The picture is the screen less 14 for the panel and 20 for its margins. That gives 286
        // by 160.875 at 320 and 341 by 191.8125 at 375, which is the same 30.9375 the row grew by.
        QCOMPARE(cell->imageView()->frame(), QRectF(10, 10, screenWidth - 34, (screenWidth - 34) * 9 / 16.0));
        VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell.get()));
    }

    // The source lies right-aligned at the panel's edge in every cell that shows one: its last
    // glyph draws whole, the side that runs past its advance (the "f" of a Latin name) included,
    // on the narrow screen and a wider one.
    void sourceLineDrawsItsLastGlyphWhole_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("source");

        const QList<std::tuple<const char *, const char *, bool>> cells{{"kTitleTimeSourceCell_2", "2", false},
                                                                         {"kOnePicLeftCell_4", "4", true},
                                                                         {"kOnePicRightCell_5", "5", true},
                                                                         {"kThreePicTextCell_6", "6", true}};
        // Two widths, four cells and two sources make 16 rows. The row name carries these three
        // values so that a failure can be traced to its combination.
        for (int width : {320, 375}) {
            for (const auto &[identifier, listType, picture] : cells) {
                // The second source ends in "f", the letter whose ink can reach past its advance;
                // the first covers full-width characters.
                for (const QString &source : {QStringLiteral("山河资源部信访办"), QStringLiteral("Shanhe Land Brief")})
                    QTest::addRow("%d %s %s", width, identifier, qPrintable(source)) << width << identifier << listType << picture << source;
            }
        }
    }

    void sourceLineDrawsItsLastGlyphWhole()
    {
        QFETCH(int, screenWidth);
        QFETCH(QString, identifier);
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        QFETCH(QString, source);
        Screen::setSize(QSize(screenWidth, 667));
        TitleEntity item = record(listType, picture);
        item.strSource = source;
        std::unique_ptr<ListCell> cell(ListCellStyle::makeCell(identifier));
        cell->setCellData({item}, 0);
        // Uses the height a list would give this item instead of a fixed one, so the layout check
        // sees the cell as it appears in a real row.
        cell->resize(screenWidth, int(ListCellStyle::heightForRow(item, QString(), ListCellStyle::RowHeights::Measured)));
        cell->show();
        const auto *shown = qobject_cast<TimeSourceCell *>(cell.get());
        // The cast gives null if the identifier led to a cell without a source line, and the test
        // has to stop here before using it.
        QVERIFY(shown);
        // A single entry equal to the source means that the text neither wrapped nor lost
        // characters.
        QCOMPARE(shown->sourceLable()->visibleLines(), QStringList{source});
        VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell.get()));
    }

    void panelGreysWhilePressed()
    {
        auto cell = laidCell<TitleTimeSourceCell>(QStringLiteral("kTitleTimeSourceCell_2"), {record(QStringLiteral("2"), false)}, 90);
        cell->setHighlighted(true, false);
        QCOMPARE(panelOf(cell.get())->backgroundColor(), QColor(198, 198, 198));
        cell->setHighlighted(false, false);
        // The release is checked as well, because a reused cell would otherwise carry its grey
        // panel on to another row.
        QCOMPARE(panelOf(cell.get())->backgroundColor(), QColor(Qt::white));
    }

    void picturesComeInTheirSize_data()
    {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QStringList>("files");
        // Per slot, the served picture expected ("mini/a.png") or "placeholder".
        QTest::addColumn<QStringList>("shown");

        // The paths are relative because this table is filled before init has started the portal.
        // The test puts the portal's address in front of them.
        const QStringList two{"source/a.png", "source/b.png"};
        const QStringList four{"source/a.png", "source/b.png", "source/c.png", "source/d.png"};
        QTest::newRow("6, two pictures") << "6" << two << QStringList{"mini/a.png", "mini/b.png", "placeholder"};
        // Style 6 has three slots, so the fourth file is ignored.
        QTest::newRow("6, four pictures") << "6" << four << QStringList{"mini/a.png", "mini/b.png", "mini/c.png"};
        // In styles 8 and 9 the size depends on the slot: the large picture is fetched as
        // "middle", the small ones as "mini".
        QTest::newRow("8, two pictures") << "8" << two << QStringList{"middle/a.png", "mini/b.png", "placeholder"};
        QTest::newRow("9, two pictures") << "9" << two << QStringList{"middle/a.png", "mini/b.png", "placeholder"};
        QTest::newRow("4, four pictures") << "4" << four << QStringList{"mini/a.png"};
        // Only a "source" folder is swapped for a size word. A path without it is requested as it
        // stands, which gives the colour (30, 150, 0).
        QTest::newRow("5, no size word") << "5" << QStringList{"other/c.png"} << QStringList{"other/c.png"};
        QTest::newRow("7, large picture") << "7" << two << QStringList{"middle/a.png"};
        // An empty element keeps its place: the first slot shows the placeholder and b.png stays
        // in the second instead of moving up.
        QTest::newRow("8, empty element first") << "8" << QStringList{"", "source/b.png"}
                                                << QStringList{"placeholder", "mini/b.png", "placeholder"};
    }

    void picturesComeInTheirSize()
    {
        QFETCH(QString, listType);
        QFETCH(QStringList, files);
        QFETCH(QStringList, shown);
        const QString base = m_harness->portalUrl() + QStringLiteral("/pic/");
        QStringList urls;
        for (const QString &file : files)
            urls.append(file.isEmpty() ? QString() : base + file);
        TitleEntity item = record(listType, true);
        item.strInfoPic = urls.join(',');

        // A reused cell first showed an item with three other pictures.
        TitleEntity earlier = record(listType, true);
        // File d gives green 200, a value none of the expected pictures has, so a picture left
        // over from this item can't pass for a right one.
        earlier.strInfoPic = QStringList{base + "source/d.png", base + "source/d.png", base + "source/d.png"}.join(',');

        const QString identifier = ListCellStyle::reuseIdentifier(item, QString());
        std::unique_ptr<ListCell> cell(ListCellStyle::makeCell(identifier));
        cell->setCellData({earlier, item}, 0);
        // Follows at once, with no event loop in between, so the first item's pictures may still
        // be on their way when the second item takes over the cell.
        cell->setCellData({earlier, item}, 1);
        const QList<ImageView *> views = pictureSlots(cell.get());
        // Guards the indexing below, and also fails if the class has no slots listed in
        // pictureSlots.
        QCOMPARE(views.size(), shown.size());

        const QImage placeholder = Image::named(QStringLiteral("infoDefalt.png")).toImage();
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i) == QStringLiteral("placeholder"))
                continue;
            const QColor expected = servedPicture(QStringLiteral("/pic/") + shown.at(i)).pixelColor(0, 0);
            // Pictures arrive through the event loop, so the comparison is retried until it holds
            // or times out.
            QTRY_COMPARE(views.at(i)->image().toImage().pixelColor(0, 0), expected);
        }
        // Placeholders are checked last on purpose. The waiting above lets replies come in, so a
        // late picture of the earlier item would have had time to overwrite an empty slot; checked
        // first, it would be missed.
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i) == QStringLiteral("placeholder"))
                QCOMPARE(views.at(i)->image().toImage(), placeholder);
        }
    }

private:
    // Lists the picture views in the order in which the item's files fill them, so index i matches
    // the table's expected picture i. A cell class not handled here yields an empty list. The
    // views remain owned by the cell.
    static QList<ImageView *> pictureSlots(ListCell *cell)
    {
        if (auto *three = qobject_cast<ThreePicTextCell *>(cell))
            return {three->imageView1(), three->imageView2(), three->imageView3()};
        // The large view comes first because it takes the first file; the upper and lower small
        // ones take the second and third.
        if (auto *only = qobject_cast<OnlyPicCell *>(cell))
            return {only->largerImageView(), only->upImageView(), only->downImageView()};
        if (auto *one = qobject_cast<OnePicCell *>(cell))
            return {one->imageView()};
        if (auto *larger = qobject_cast<OnePicLargerCell *>(cell))
            return {larger->imageView()};
        return {};
    }

    // Lives for a single data row: init replaces it and cleanup drops it, which also ends the
    // portal that the picture addresses point to.
    std::unique_ptr<TestHarness> m_harness;
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it. Without that include the meta-object through which Qt Test finds the slots would be
// undefined at link time.
PORTAL_TEST(ListCellTest)
#include "ListCellTest.moc"
