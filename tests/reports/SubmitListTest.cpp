/*
 * Tests the report lists from the inside out: first the pure rules that turn a record into a cell
 * type, height, time and texts, then whole lists on a SubmitStage talking to the sample portal. A
 * list posts its first request when pushed, and later ones through dragToGetMore() and
 * pullToRefresh(); the tests follow it through dataArray() and the posts the portal recorded.
 * Voices and videos are started by calling the list's button handlers with a button whose
 * accessible name carries the media address. Tests that change a route's behaviour or listen for
 * the first page must do so before that request goes out.
 */
#include "ConsoleCapture.h"
#include "DatabaseTest.h"
#include "LayoutCheck.h"
#include "PhoneSizes.h"
#include "SubmitStage.h"
#include "TestRegistry.h"

#include "scaffold/OpenerMarkers.h"
#include "platform/core/Device.h"
#include "platform/core/Values.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/TableView.h"
#include "reports/MySubmitListViewController.h"
#include "reports/SubmitCellRule.h"
#include "reports/SubmitContentViewController.h"
#include "reports/SubmitPicTableViewCell.h"
#include "reports/SubmitService.h"
#include "reports/SubmitTitleTableViewCell.h"
#include "reports/SubmitViewController.h"
#include "reports/SubmitVoicePlayer.h"
#include "util/PentharUtil.h"
#include "widgets/TopView.h"

#include <QSignalSpy>
#include <QTest>

using platform::Button;
using platform::IndexPath;

namespace {

const QString submitListPath = QStringLiteral("/app/interfaces/broke/list.do");

} // namespace

// The report lists against the sample portal: the cell rule, paging, the empty states and
// voices played in place.
class SubmitListTest : public DatabaseTest
{
    Q_OBJECT

private:
    // Builds a list without pushing it, so that a test can attach its signal spies before the
    // first request; openList() is the same with the push.
    static SubmitViewController *newList(const QString &column, const QString &isFrom = {})
    {
        auto *list = new SubmitViewController;
        list->setResourceid(column);
        list->setResourcename("随手拍");
        list->setIsFrom(isFrom);
        return list;
    }

    SubmitViewController *openList(SubmitStage &stage, const QString &column, const QString &isFrom = {})
    {
        SubmitViewController *list = newList(column, isFrom);
        return stage.push(list) ? list : nullptr;
    }

    // The count covers the whole test, not the posts since the last call, and more than count is
    // accepted because the transport may repeat a dropped request.
    bool waitForPosts(int count)
    {
        return Touch::waitFor([this, count] { return m_harness->portal().posted(submitListPath).size() >= count; });
    }

private slots:
    void cellsFollowTheRecord_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("buttonUrl");
        QTest::addColumn<bool>("video");
        // A negative value is just a marker for the fixed height and is never added to anything.
        // For text rows the number is what comes on top of the measured title: 110 plain, and 42
        // more, 152, with a voice.
        QTest::addColumn<double>("extraHeight"); // over the title's height; negative: a fixed 260

        const QString title = QStringLiteral("村口河道夜间非法采砂，已经持续了三个晚上");
        QTest::newRow("picture") << QVariantMap{{"picpath", "http://p/1.jpg"}, {"title", title}} << "SubmitPicTableViewCell" << 0 << ""
                                 << false << -1.0;
        QTest::newRow("picture with voice")
            << QVariantMap{{"picpath", "http://p/1.jpg"}, {"audiopath", "http://p/v.mp3"}} << "SubmitPicTableViewCell" << 1
            << "http://p/v.mp3" << false << -1.0;
        // A picture outranks a video: the row offers no button at all and is not marked as a
        // video.
        QTest::newRow("picture and video: a picture row")
            << QVariantMap{{"picpath", "http://p/1.jpg"}, {"videopath", "http://p/c.mp4"}} << "SubmitPicTableViewCell" << 0 << ""
            << false << -1.0;
        // Without a picture the video decides, and the voice's address is dropped. Type 2 stands
        // for a video, 1 for a voice, 0 for neither.
        QTest::newRow("video ignores its voice")
            << QVariantMap{{"videopath", "http://p/c.mp4"}, {"audiopath", "http://p/v.mp3"}} << "SubmitPicTableViewCell" << 2
            << "http://p/c.mp4" << true << -1.0;
        // A picture path made of blanks counts as no picture, so the record falls through to the
        // text cell.
        QTest::newRow("text") << QVariantMap{{"title", title}, {"picpath", "  "}} << "SubmitTitleTableViewCell" << 0 << "" << false << 110.0;
        QTest::newRow("text with voice") << QVariantMap{{"title", title}, {"audiopath", "http://p/v.mp3"}} << "SubmitTitleTableViewCell"
                                         << 1 << "http://p/v.mp3" << false << 152.0;
    }

    void cellsFollowTheRecord()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, identifier);
        QFETCH(int, type);
        QFETCH(QString, buttonUrl);
        QFETCH(bool, video);
        QFETCH(double, extraHeight);
        const SubmitCellRule::Choice choice = SubmitCellRule::choose(record);
        QCOMPARE(choice, (SubmitCellRule::Choice{identifier, type, buttonUrl, video}));
        // Some records have no "title"; value() then gives an invalid QVariant and toString() an
        // empty string, so the call is valid for those rows too, though their fixed height ignores
        // the result.
        const double titleHeight = PentharUtil::calculateHeightOfLabelWithLableText(record.value("title").toString());
        QCOMPARE(SubmitCellRule::heightOf(record), extraHeight < 0 ? 260.0 : titleHeight + extraHeight);
    }

    // The picture and video rows of the sample column: the picture grows with the screen's
    // width, and the row with it, so the category and time stay on the card under it.
    void pictureRowsShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("row");
        // The numbers are positions in the sample list of column 36. If that sample is reordered
        // they must be changed along with it; the test checks the cell type but not which kind of
        // picture row it found.
        const QList<QPair<const char *, int>> rows{{"picture", 0}, {"picture and video", 1}, {"video", 4}, {"picture with voice", 5}};
        // Each screen size is combined with each of the four rows, and the size goes into the tag,
        // so a failure names both.
        for (const QSize &size : PhoneSizes::all) {
            for (const auto &[name, row] : rows)
                QTest::addRow("%s %dx%d", name, size.width(), size.height()) << size << row;
        }
    }

    void pictureRowsShowWhole()
    {
        QFETCH(QSize, size);
        QFETCH(int, row);
        SubmitStage stage(*m_harness, size);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "36");
        QVERIFY(list);
        platform::TableView *table = list->submitTable();
        QVERIFY(Touch::waitFor([table, row] { return table->numberOfRowsInSection(0) > row; }));
        const IndexPath path = IndexPath::forRow(row, 0);
        // Guards the fixed positions: a sample row that is no longer a picture row stops the test
        // here instead of passing a layout check meant for another cell.
        QVERIFY(SubmitCellRule::choose(list->dataArray().at(row)).reuseIdentifier == SubmitCellRule::picCell);
        // The lower rows may lie outside the screen and have no cell yet. Scrolling without
        // animation brings the row in, and the wait below asks for the cell again on each try
        // until there is one and it is visible.
        table->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::Top, false);
        QVERIFY(Touch::waitFor([table, path] { return table->cellForRowAtIndexPath(path) && table->cellForRowAtIndexPath(path)->isVisible(); }));
        // Layout is measured only once nothing in the window moves any more, otherwise positions
        // from the middle of a change could be reported.
        QVERIFY(Touch::waitUntilStill(stage.window.get()));
        auto *cell = qobject_cast<SubmitCardCell *>(table->cellForRowAtIndexPath(path));
        QVERIFY(cell && !cell->sourceLable()->text().isEmpty() && !cell->timeLable()->text().isEmpty());
        // The first check looks at the cell by itself, the second at the whole window, with the
        // data tag to label what it finds.
        VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell));
        VERIFY_NOTHING_FOUND(LayoutCheck::findings(stage.window.get(), QString::fromLatin1(QTest::currentDataTag())));
    }

    void timeShowsMonthDayAndMinute_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with seconds") << "2015-06-12 14:30:00" << "06月12日14:30";
        QTest::newRow("without seconds") << "2015-06-12 14:30" << "06月12日14:30";
        // Without leading zeros the text has 13 characters instead of the 16 of "2015-06-12
        // 14:30", so the month, day and minute are not at their usual places; it is returned
        // unchanged rather than cut wrongly.
        QTest::newRow("short: shown whole") << "2015-6-1 9:05" << "2015-6-1 9:05";
        QTest::newRow("empty") << "" << "";
    }

    void timeShowsMonthDayAndMinute()
    {
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QCOMPARE(SubmitCardCell::timeText(time), shown);
    }

    void cellsFillFromTheRecord_data()
    {
        QTest::addColumn<QVariantMap>("record");
        // The category differs by cell: the text cell shows it bare, the picture cell puts "分类："
        // in front.
        QTest::addColumn<QStringList>("texts"); // name, answer, category, time
        QTest::addColumn<QColor>("answerColour");
        QTest::newRow("text, replied") << QVariantMap{{"title", "t"}, {"name", "林小溪"}, {"isreply", "true"}, {"classify", "违法采矿"}, {"time", "2026-06-12 14:30:00"}}
                                       << QStringList{"林小溪", "已回复", "违法采矿", "06月12日14:30"} << QColor(68, 201, 151);
        // A name of blanks is shown as 游客, and "isreply" set to "false" gives the same red 未回复 as
        // a record that lacks the key.
        QTest::newRow("picture, blank name, no answer")
            << QVariantMap{{"picpath", "http://p/1.jpg"}, {"name", "  "}, {"isreply", "false"}, {"classify", "其他"}, {"time", "2026-01-02 08:05"}}
            << QStringList{"游客", "未回复", "分类：其他", "01月02日08:05"} << QColor(180, 24, 18);
        QTest::newRow("video, answer missing") << QVariantMap{{"videopath", "http://p/c.mp4"}, {"name", "王一舟"}, {"classify", "环境污染"}, {"time", "2026-12-31 23:59:59"}}
                                               << QStringList{"王一舟", "未回复", "分类：环境污染", "12月31日23:59"} << QColor(180, 24, 18);
    }

    void cellsFillFromTheRecord()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QStringList, texts);
        QFETCH(QColor, answerColour);
        platform::TableView table(QRectF(0, 0, 320, 500));
        // The record is wrapped in a list of one and asked for as row 0, so cellFor() can be tried
        // without a data source or a portal behind the table.
        auto *cell = qobject_cast<SubmitCardCell *>(SubmitCellRule::cellFor(&table, {record}, 0, {}));
        QVERIFY(cell);
        QCOMPARE((QStringList{cell->nameLable()->text(), cell->repley()->text(), cell->sourceLable()->text(), cell->timeLable()->text()}), texts);
        QCOMPARE(cell->repley()->textColor(), answerColour);
        // The cell was requested directly and not by the table for display, so the test disposes
        // of it itself, while the table still exists.
        delete cell;
    }

    // A refresh that parses to no object with entries shows "没有爆料信息"; an empty "infolist"
    // or a refusal, an object with entries, shows an empty table only.
    void emptyRepliesOnRefresh_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("noData");
        // An empty behaviour leaves the portal's normal answer in place, so in this row and the
        // next the column alone decides what comes back.
        QTest::newRow("{}") << "999" << "" << true;
        QTest::newRow("empty infolist") << "" << "" << false;
        QTest::newRow("broken JSON") << "36" << "brokenJson" << true;
        QTest::newRow("failure") << "36" << "drop" << true;
        QTest::newRow("errorCode") << "36" << "errorCode" << false;
        QTest::newRow("empty body") << "36" << "empty" << true;
        QTest::newRow("a page of reports") << "36" << "" << false;
    }

    void emptyRepliesOnRefresh()
    {
        QFETCH(QString, column);
        QFETCH(QString, behaviour);
        QFETCH(bool, noData);
        m_harness->portal().setBehaviour(submitListPath, RouteBehaviour::fromName(behaviour));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = newList(column);
        // Both spies are in place before the push. A good page and a failure are reported by
        // different signals, and the wait accepts either, since the rows contain both outcomes.
        QSignalSpy shown(list->list(), &PagedListLoader::pageReady);
        QSignalSpy failed(list->list(), &PagedListLoader::failed);
        QVERIFY(stage.push(list));
        QVERIFY(Touch::waitFor([&] { return shown.size() + failed.size() > 0; }));
        // noDataView() is null as long as the notice is not shown, so the pointer itself is the
        // answer; when there is one, its text is looked for as well.
        QCOMPARE(bool(list->noDataView()), noData);
        QVERIFY(list->noDataView() == nullptr || ViewQuery::byText(list->view(), "没有爆料信息"));
    }

    // Pages come ten at a time below the last row's id; a failed further page keeps the rows
    // in sight and ends the footer; a refresh sends no anchor.
    void pagesFollowTheLastRow()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "36");
        QVERIFY(list);
        QVERIFY(Touch::waitFor([list] { return list->dataArray().size() == 10; }));
        // Kept before the next page moves it: max_id() follows the last row shown, and the second
        // request must carry the value from the end of the first page.
        const QString firstPageEnd = list->max_id();
        QCOMPARE(firstPageEnd, list->dataArray().last().value("id").toString());

        list->dragToGetMore();
        QVERIFY(Touch::waitFor([list] { return list->dataArray().size() == 20; }));
        QCOMPARE(m_harness->portal().posted(submitListPath).last().field("maxid"), firstPageEnd);
        QCOMPARE(list->submitTable()->numberOfRowsInSection(0), 20);

        m_harness->portal().setBehaviour(submitListPath, RouteBehaviour::fromName("drop"));
        {
            // The transport may send a dropped request again: it must meet the drop too, or its
            // answer lands after the refresh below.
            ConsoleCapture console;
            list->dragToGetMore();
            // The log line is awaited because it comes when the attempt as a whole has failed.
            // Counting posts would not do: the first dropped one may be followed by a repeat that
            // is still on its way when the behaviour is reset.
            QVERIFY(Touch::waitFor([&console] { return console.text().contains(QStringLiteral("More failed")); }));
        }
        QVERIFY(!list->submitTable()->findChild<platform::LoadMoreControl *>()->isLoading());
        // The rows of both pages stay, and the notice for an empty list must not appear over them.
        QCOMPARE(list->dataArray().size(), 20);
        QVERIFY(!list->noDataView());

        m_harness->portal().setBehaviour(submitListPath, RouteBehaviour::fromName(""));
        list->pullToRefresh();
        // Four is the least there can be: first page, second page, the dropped one and the
        // refresh. A repeated drop can reach that number early, so the wait for the rows to go
        // from 20 back to 10 is what shows the refresh has landed.
        QVERIFY(waitForPosts(4));
        QVERIFY(Touch::waitFor([list] { return list->dataArray().size() == 10; }));
        // A dropped request may be sent again by the transport, so count the refreshes.
        int refreshes = 0;
        for (const PostedRequest &posted : m_harness->portal().posted(submitListPath))
            refreshes += posted.field("maxid").isEmpty() ? 1 : 0;
        // Posts without an anchor are the first load and the one refresh; further pages and their
        // repeats carry a "maxid" and are not counted.
        QCOMPARE(refreshes, 2);
    }

    // More with nothing shown posts no anchor.
    void moreOnAnEmptyListHasNoAnchor()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "");
        QVERIFY(list);
        QVERIFY(waitForPosts(1));
        list->dragToGetMore();
        QVERIFY(waitForPosts(2));
        QCOMPARE(m_harness->portal().posted(submitListPath).last().field("maxid"), QString());
        // An empty value could also mean that the field is missing, so its presence is checked
        // separately: it is sent, but empty.
        QVERIFY(m_harness->portal().posted(submitListPath).last().hasField("maxid"));
    }

    // The top bar by opener: the side menu's buttons and swipes, or a back button.
    void theOpenerDecidesTheTopBar_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("menus");
        QTest::newRow("side menu") << OpenerMarkers::sideMenu << true;
        QTest::newRow("column") << "" << false;
    }

    void theOpenerDecidesTheTopBar()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, menus);
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "36", isFrom);
        QVERIFY(list);
        // The extra button exists for the side menu only; opened from a column the pointer is
        // null.
        QCOMPARE(bool(list->navigationBar()->extraButton()), menus);
        QCOMPARE(list->shouldDisplayLeftMenu(), menus);
        QCOMPARE(list->shouldDisplayRightMenu(), menus);
        int homes = 0;
        // The first callback counts taps on the left button. Both openers use it, so one tap must
        // give one call whether the button stands for the menu or for going back.
        list->setDelegate({[&homes] { ++homes; }, {}});
        Touch::tap(list->navigationBar()->leftButton());
        QCOMPARE(homes, 1);
    }

    // A voice plays in place; a tap on any voice button while one plays stops it, the next
    // tap plays.
    void voicesToggleAcrossRows()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "36");
        QVERIFY(list);
        QVERIFY(Touch::waitFor([list] { return list->dataArray().size() == 10; }));
        QList<Button *> voices;
        // Goes down the list until two rows with a media address have been found. Each row is
        // scrolled to the top first because a row off the screen may have no cell, and the null
        // check covers one that still has none.
        for (int row = 0; row < list->dataArray().size() && voices.size() < 2; ++row) {
            list->submitTable()->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), platform::TableView::ScrollPosition::Top, false);
            auto *cell = qobject_cast<SubmitCardCell *>(list->submitTable()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            if (cell && !cell->videoView()->accessibleName().isEmpty())
                voices.append(cell->videoView());
        }
        QCOMPARE(voices.size(), 2);
        SubmitVoicePlayer *player = list->voicePlayer();
        QSignalSpy started(player, &SubmitVoicePlayer::started);
        list->voiceBtnClicked(voices.at(0));
        // The tag turns 1 with the tap itself, while the player comes later, once the voice has
        // started; the two are therefore checked before and after the wait.
        QCOMPARE(player->playTag(), 1);
        QVERIFY(Touch::waitFor([&] { return started.size() == 1; }));
        QVERIFY(player->audioPlayer());

        // The second button does not switch to its own voice. It stops the one playing and lets go
        // of the player, and another tap on it is needed to start its voice.
        list->voiceBtnClicked(voices.at(1));
        QCOMPARE(player->playTag(), 0);
        QVERIFY(!player->isPlaying());
        QVERIFY(!player->audioPlayer());
        list->voiceBtnClicked(voices.at(1));
        QCOMPARE(player->playTag(), 1);
        QVERIFY(Touch::waitFor([&] { return started.size() == 2; }));
    }

    // A voice that arrives after its tap was taken back never plays.
    void aLateVoiceAfterAStopStaysSilent()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "36");
        QVERIFY(list);
        QVERIFY(Touch::waitFor([list] { return list->dataArray().size() == 10; }));
        Button voice;
        QString address;
        for (const QVariantMap &row : list->dataArray()) {
            // Rows with a video are passed over because their voice is never offered. The loop has
            // no break, so the last matching row supplies the address.
            if (!row.value("audiopath").toString().isEmpty() && row.value("videopath").toString().isEmpty())
                address = row.value("audiopath").toString();
        }
        QVERIFY(!address.isEmpty());
        // Routes are set by path, so host and query are cut from the address. Holding the file
        // back leaves room for the second tap before it arrives.
        m_harness->portal().setBehaviour(QUrl(address).path(), RouteBehaviour::fromName("late", 400));
        voice.setAccessibleName(address);
        SubmitVoicePlayer *player = list->voicePlayer();
        QSignalSpy started(player, &SubmitVoicePlayer::started);
        list->voiceBtnClicked(&voice);
        // The same button again: the first tap asks for the voice, this one takes it back while
        // the file is still on its way.
        list->voiceBtnClicked(&voice);
        QCOMPARE(player->playTag(), 0);
        // wait() gives false when no signal came within 1500 milliseconds. The span has to be
        // longer than the route's delay, or the test would end before the late voice had its
        // chance to play.
        QVERIFY(!started.wait(1500));
        QVERIFY(!player->audioPlayer());
    }

    // A video plays full screen from its address, escaped.
    void aVideoPlaysFullScreen()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "36");
        QVERIFY(list);
        Button video;
        // The blank and the two Chinese characters must be percent-encoded as UTF-8: the blank
        // becomes %20, 视 becomes %E8%A7%86 and 频 becomes %E9%A2%91.
        video.setAccessibleName(m_harness->portalUrl() + "/media/broke/clip 视频.mp4");
        list->shiPinBtnClicked(&video);
        QVERIFY(Touch::waitFor([&stage] { return qobject_cast<platform::MoviePlayerViewController *>(stage.root->presentedViewController()); }));
        auto *player = qobject_cast<platform::MoviePlayerViewController *>(stage.root->presentedViewController());
        QCOMPARE(player->contentURL().toEncoded(), (m_harness->portalUrl() + "/media/broke/clip%20%E8%A7%86%E9%A2%91.mp4").toUtf8());
    }

    // A row opens its report's detail page with the row's values.
    void aRowOpensItsDetail()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitViewController *list = openList(stage, "261");
        QVERIFY(list);
        QVERIFY(Touch::waitFor([list] { return list->dataArray().size() == 10; }));
        // A copy of the second record, so the comparison below still has the tapped row's values
        // whatever the list does afterwards.
        const QVariantMap record = list->dataArray().at(1);
        list->didSelectRowAtIndexPath(list->submitTable(), IndexPath::forRow(1, 0));
        QVERIFY(Touch::waitFor([&stage] { return qobject_cast<SubmitContentViewController *>(stage.top()); }));
        auto *detail = qobject_cast<SubmitContentViewController *>(stage.top());
        QCOMPARE((QStringList{detail->resourceid(), detail->titleId(), detail->userName(), detail->userImage()}),
                 (QStringList{"261", record.value("id").toString(), record.value("name").toString(), record.value("headurl").toString()}));
    }

    // One's own reports: a guest's are asked for under the vendor identifier the form files
    // them under.
    void aGuestSeesTheReportsFiledFromThisDevice()
    {
        // The flag is shared with the callback. If the wait fails and the test returns early, a
        // late reply still writes to live memory, not to a variable that has gone.
        auto filed = std::make_shared<bool>(false);
        // The service object is a temporary that ends with this statement, so the reply has to
        // reach the callback without it.
        SubmitService(nullptr).requestSubmitContent({{"content", "镇东头的采砂场扬尘很大"}, {"loginid", SubmitService::filerId()}},
                                             [filed](const PostAnswerReply &) { *filed = true; }, {});
        QVERIFY(Touch::waitFor([filed] { return *filed; }));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *mine = new MySubmitListViewController;
        mine->setResourceid("36");
        QVERIFY(stage.push(mine));
        // Exactly one report is expected, so the portal must hold nothing else under this device's
        // identifier when the test starts.
        QVERIFY(Touch::waitFor([mine] { return mine->dataArray().size() == 1; }));
        const PostedRequest posted = m_harness->portal().posted("/app/interfaces/broke/mylist.do").value(0);
        // No login row was inserted, so the list must ask under the same identifier that filerId()
        // gave to the report above.
        QCOMPARE(posted.field("loginid"), platform::Device::currentDevice().identifierForVendor());
        QCOMPARE(mine->dataArray().first().value("title").toString(), QStringLiteral("镇东头的采砂场扬尘很大"));
        QCOMPARE(mine->navigationBar()->titleLabel()->text(), QStringLiteral("我的报料"));
    }
};

// As in the other test files, the generated .moc must come after the class that carries Q_OBJECT.
PORTAL_TEST(SubmitListTest)
#include "SubmitListTest.moc"
