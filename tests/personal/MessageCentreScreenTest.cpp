/*
 * Drives the two message list screens against the MESSAGE table and a portal route that each test
 * sets up. MessageViewController shows stored messages and fetches newer or older ones by time, so
 * its tests fill the table and the route first, then push the screen and wait for the list to
 * settle. MessageListViewController is tested by the reply arrays it appends. Posted requests are
 * read by position, where index 0 is the refresh that pushing the screen starts. Row heights and
 * read marks are checked as well.
 */
#include "DatabaseTest.h"
#include "PersonalStage.h"
#include "Scrolling.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "columns/ScreenMakers.h"
#include "columns/ListCell.h"
#include "columns/ListCellStyle.h"
#include "personal/MessageListService.h"
#include "personal/MessageListViewController.h"
#include "personal/MessageViewController.h"
#include "personal/MessgaDao.h"
#include "platform/core/Values.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "util/FlagDao.h"

#include <QJsonDocument>
#include <QTest>

namespace {

const QString messageListPath = QStringLiteral("/app/interfaces/pushinfolist.do");
// Both store() and answer() use this value, so the stored flag and the answered one agree.
const QString flag = QStringLiteral("f1");

// Sets no read mark, so the message starts out unread. Without pictures the record counts as a row
// with text only.
TitleEntity storedMessage(const QString &id, qint64 time, const QString &listType = QStringLiteral("2"), const QString &pictures = {})
{
    TitleEntity record;
    record.strInfoId = id;
    record.strInfoTitle = QStringLiteral("推送消息") + id;
    record.strInfoTime = QString::number(time);
    record.strTopId = QStringLiteral("0");
    record.listType = listType;
    record.infoType = QStringLiteral("1");
    record.strInfoPic = pictures;
    return record;
}

// MESSAGE holds the messages under the list's flag.
void store(const QList<TitleEntity> &messages)
{
    // In a helper, a failing QVERIFY returns from the helper only: the test is marked as failed,
    // but the caller runs on.
    QVERIFY(FlagDao().doInsert(FlagEntity::of(FlagKind::PushedMessages, MessageListService::flagResourceId, flag)));
    for (const TitleEntity &record : messages)
        QVERIFY(MessgaDao().doInsert(record));
}

// The portal's form of a message. Its title is built as in storedMessage(), so fetched and stored
// rows look alike.
QVariantMap item(const QString &id, qint64 time)
{
    return {{"titleid", id}, {"titletext", QStringLiteral("推送消息") + id}, {"sendtime", QString::number(time)}, {"topid", "0"},
            {"infotype", "1"}, {"listtype", "2"}, {"resourceid", "101"}, {"resname", QStringLiteral("要闻")}};
}

// The portal answers the message list with these items under the stored flag.
void answer(SamplePortal &portal, const QVariantList &items)
{
    // The handler keeps its own copy of the items and gives the same reply to each request,
    // whatever time was posted. Tests call answer() again to change the reply.
    portal.addRoute(messageListPath, [items](const PostedRequest &) {
        const QVariantMap group{{"flag", flag}, {"resourcetitle", items}};
        return RouteReply::json(QVariantMap{{"resource", QVariantList{group}}});
    });
}

// A record without an id gives an empty entry, so the list keeps one entry for each row.
QStringList shownIds(const QList<TitleEntity> &records)
{
    QStringList list;
    for (const TitleEntity &record : records)
        list.append(record.strInfoId.value_or(QString()));
    return list;
}

// Both ends are included: idRange(1, 18) gives 18 ids.
QStringList idRange(int from, int to)
{
    QStringList list;
    for (int id = from; id <= to; ++id)
        list.append(QString::number(id));
    return list;
}

} // namespace

// The message centre over MESSAGE and the portal's message list.
class MessageCentreScreenTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // The refresh posts the newest shown time, then reads the first page without it, so the
    // newer messages it fetched show at once.
    void aRefreshShowsTheMessagesItFetched()
    {
        // The stored times are 100 and 90 and the portal adds 120 and 110. The request must
        // therefore carry 100, and the list must run 4, 3, 2, 1 from newest to oldest.
        store({storedMessage("2", 100), storedMessage("1", 90)});
        answer(m_harness->portal(), {item("4", 120), item("3", 110)});
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new MessageViewController(m_makers);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(shownIds(screen->meesageArray()), (QStringList{"4", "3", "2", "1"}));
        const PostedRequest posted = m_harness->portal().posted(messageListPath).value(0);
        QCOMPARE(posted.field("type"), QStringLiteral("1"));
        QCOMPARE(posted.field("sendtime"), QStringLiteral("100"));
        QCOMPARE(posted.field("flag"), flag);
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 4);
        QVERIFY(!screen->noFavoritesPic());
    }

    // A further page posts the oldest shown time and reads at or before it, leaving out what
    // shows: messages sharing that time beyond the page are not skipped.
    void aFurtherPageKeepsMessagesOfTheOldestTime()
    {
        QList<TitleEntity> messages;
        // Ids 1 to 18 get the times 1999 down to 1982, and ids 19 to 25 all get 1000. A first page
        // of 20 takes 18 distinct times and two of the seven equal ones, so five messages are left
        // at exactly the oldest time shown. Reading only times before 1000 would lose them.
        for (int id = 1; id <= 25; ++id)
            messages.append(storedMessage(QString::number(id), id <= 18 ? 2000 - id : 1000));
        store(messages);
        answer(m_harness->portal(), {});
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new MessageViewController(m_makers);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(m_harness->portal().posted(messageListPath).size(), 1);
        QTRY_COMPARE(screen->meesageArray().size(), 20);
        // Only the first 18 have a certain order; which two of the seven equal messages fill the
        // page is left open.
        QCOMPARE(shownIds(screen->meesageArray()).mid(0, 18), idRange(1, 18));

        screen->dragToGetMore();
        QTRY_COMPARE(screen->meesageArray().size(), 25);
        QCOMPARE(m_harness->portal().posted(messageListPath).value(1).field("type"), QStringLiteral("2"));
        QCOMPARE(m_harness->portal().posted(messageListPath).value(1).field("sendtime"), QStringLiteral("1000"));
        // Both lists are sorted as text, since the order among equal times is open. With 25
        // entries on each side, a message shown twice would push another out and fail the
        // comparison.
        QStringList shown = shownIds(screen->meesageArray());
        shown.sort();
        QStringList all = idRange(1, 25);
        all.sort();
        QCOMPARE(shown, all);

        // Nothing older: the list stays and the foot ends.
        screen->dragToGetMore();
        // A dropped connection may be tried again by the transport, with the same fields.
        QTRY_VERIFY(m_harness->portal().posted(messageListPath).size() >= 3);
        // The list already has 25 rows, so the count below proves something only after the load
        // has ended.
        QTRY_VERIFY(!screen->loadMoreControl()->isLoading());
        QCOMPARE(screen->meesageArray().size(), 25);
    }

    // With nothing shown a further page is a refresh.
    void moreWithNothingShownRefreshes()
    {
        answer(m_harness->portal(), {});
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new MessageViewController(m_makers);
        QVERIFY(stage.push(screen));
        // The empty state appears once the first refresh has ended, so the answer set next serves
        // only the request that follows.
        QTRY_VERIFY(screen->noFavoritesPic());
        answer(m_harness->portal(), {item("7", 300)});
        screen->dragToGetMore();
        QTRY_COMPARE(shownIds(screen->meesageArray()), QStringList{"7"});
        // Index 1 is the request made by the drag; index 0 is the refresh from pushing the screen.
        const PostedRequest posted = m_harness->portal().posted(messageListPath).value(1);
        QCOMPARE(posted.field("type"), QStringLiteral("1"));
        // No row is shown, so there is no newest time to post.
        QCOMPARE(posted.field("sendtime"), QString());
        QTRY_VERIFY(!screen->noFavoritesPic());
    }

    // The empty state shows only after a refresh that reads nothing; a failure removes it and
    // keeps what shows.
    void theEmptyStateFollowsTheRefresh_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("message");
        // An errorCode reply still counts as a refresh that read nothing and brings up the empty
        // state. A dropped connection doesn't: it shows the message instead, with or without
        // stored rows.
        QTest::newRow("nothing anywhere") << false << "" << true << "";
        QTest::newRow("cached messages") << true << "" << false << "";
        QTest::newRow("nothing, errorCode reply") << false << "errorCode" << true << "";
        QTest::newRow("nothing, dropped") << false << "drop" << false << "请求超时";
        QTest::newRow("cached, dropped") << true << "drop" << false << "请求超时";
    }

    void theEmptyStateFollowsTheRefresh()
    {
        QFETCH(bool, cached);
        QFETCH(QString, behaviour);
        QFETCH(bool, empty);
        QFETCH(QString, message);
        if (cached)
            store({storedMessage("1", 100)});
        answer(m_harness->portal(), {});
        m_harness->portal().setBehaviour(messageListPath, RouteBehaviour::fromName(behaviour));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new MessageViewController(m_makers);
        QVERIFY(stage.push(screen));
        // Right after the push the refresh hasn't ended yet, so the empty state must not show,
        // even with nothing stored.
        QVERIFY(!screen->noFavoritesPic());
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(screen->view(), message, ShownMessages::Phase::Laid, 8000));
        // Not refreshing is also true before a refresh begins, so a posted request is required
        // too.
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing() && !m_harness->portal().posted(messageListPath).isEmpty());
        // Gives a late change of the empty state time to happen before it is checked.
        QTest::qWait(100);
        QCOMPARE(bool(screen->noFavoritesPic()), empty);
        if (empty)
            QVERIFY(ViewQuery::byText(screen->noFavoritesPic(), QStringLiteral("还没有推送消息")));
        QCOMPARE(screen->meesageArray().size(), cached ? 1 : 0);
    }

    void rowsHaveFixedHeights_data()
    {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("cell");
        // The empty style and "12" stand for values outside 1 to 9; they get the common height of
        // 90.
        for (const char *style : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "12"}) {
            const QString s = QString::fromLatin1(style);
            // Only some styles depend on the picture: 6 grows from 90 to 155, 7 to 210, and 8 and
            // 9 to 160. Style 1 stays at 75 and the others stay at 90 either way.
            const double withPicture = s == "1" ? 75 : s == "6" ? 155 : s == "7" ? 210 : (s == "8" || s == "9") ? 160 : 90;
            // An empty cell name tells the test to check the height only.
            QTest::addRow("style '%s' without picture", style) << s << false << (s == "1" ? 75.0 : 90.0) << QString();
            QTest::addRow("style '%s' with picture", style) << s << true << withPicture << QString();
        }
        // These two repeat the empty style from the loop, now with the cell identifier that the
        // picture decides.
        QTest::newRow("no style, no picture: title, time and source") << "" << false << 90.0 << "kTitleTimeSourceCell_2";
        QTest::newRow("no style, a picture: picture right") << "" << true << 90.0 << "kOnePicRightCell_5";
    }

    void rowsHaveFixedHeights()
    {
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        QFETCH(double, height);
        QFETCH(QString, cell);
        // The height is worked out from the record alone, so no stage or screen is needed here.
        TitleEntity record = storedMessage("1", 100, listType, picture ? QStringLiteral("http://127.0.0.1/pic/source/a.png") : QString());
        record.strInfoTitle = QStringLiteral("部长会见来访代表团");
        QCOMPARE(MessageViewController::heightForRow(record, QString()), height);
        if (!cell.isEmpty())
            QCOMPARE(ListCellStyle::reuseIdentifier(record, QString()), cell);
    }

    // An opened article marks its message read once; a style 2 row shows it at once, a style 8
    // or 9 row is not filled again.
    void anOpenedMessageIsMarkedRead()
    {
        // Message 1 has the newer time and becomes row 0; message 2 becomes row 1. One has style 2
        // and the other style 8, so both kinds of row are covered.
        store({storedMessage("1", 100, "2"), storedMessage("2", 90, "8", QStringLiteral("http://127.0.0.1/pic/source/a.png"))});
        answer(m_harness->portal(), {});
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new MessageViewController(m_makers);
        QVERIFY(stage.push(screen));
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing() && !m_harness->portal().posted(messageListPath).isEmpty());
        QTRY_COMPARE(screen->meesageArray().size(), 2);
        // The same label is checked again after the marking, so the row has to be recoloured in
        // place. The cast gives null both for a missing view and for one that isn't a Label.
        auto *titled = qobject_cast<platform::Label *>(ViewQuery::byText(screen->tableView(), QStringLiteral("推送消息1")));
        QVERIFY(titled);
        QCOMPARE(titled->textColor(), ListCell::unreadColor());

        screen->scanningInfoListViewControllerIsReadWithCurrentNum(0);
        screen->scanningInfoListViewControllerIsReadWithCurrentNum(1);
        // Compared without waiting: the colour has to change within the call above.
        QCOMPARE(titled->textColor(), ListCell::readColor());
        // Reads MESSAGE directly, past the screen's own records. A NULL mark is written as <null>,
        // so it can't be mistaken for a stored value.
        const auto readMarks = [] {
            QStringList marks;
            for (const BaseDAO::Row &row :
                 BaseDAO().executeQuery(QStringLiteral("SELECT infoid, infoisread FROM MESSAGE ORDER BY infoid"), QVariantList()))
                marks.append(row.value(0).toString() + QLatin1Char('=') + platform::Values::text(row.value(1)).value_or(QStringLiteral("<null>")));
            return marks;
        };
        QCOMPARE(readMarks(), (QStringList{"1=YES", "2=YES"}));

        // Already read: MESSAGE is not written again.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("UPDATE MESSAGE SET infoisread='NO' WHERE infoid=?"), {QStringLiteral("1")}));
        // The table was just set back to NO while the screen still holds the message as read. A
        // second write would turn the mark into YES again and show in the next comparison.
        screen->scanningInfoListViewControllerIsReadWithCurrentNum(0);
        QCOMPARE(readMarks(), (QStringList{"1=NO", "2=YES"}));
    }

    // The older message centre posts only "type" of its own dictionary and adds the objects of a
    // further page's reply array; a refresh keeps the rows. A refusal or a broken reply changes
    // nothing and says nothing; a dropped connection says so.
    void theOlderListPagesThroughTheService_data()
    {
        QTest::addColumn<bool>("more");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("message");

        // Rows loaded before the tested request; each case except an answered further page has to
        // leave exactly these.
        const QStringList kept{"a", "b"};
        QTest::newRow("more, answered") << true << "" << QStringList{"a", "b", "c", "d"} << "";
        QTest::newRow("more, errorCode") << true << "errorCode" << kept << "";
        QTest::newRow("more, brokenJson") << true << "brokenJson" << kept << "";
        QTest::newRow("more, dropped") << true << "drop" << kept << "请求超时";
        QTest::newRow("refresh, answered") << false << "" << kept << "";
        QTest::newRow("refresh, errorCode") << false << "errorCode" << kept << "";
        QTest::newRow("refresh, brokenJson") << false << "brokenJson" << kept << "";
        QTest::newRow("refresh, dropped") << false << "drop" << kept << "请求超时";
    }

    // Makes three requests in a fixed order: the refresh on pushing the screen, a further page
    // that loads rows a and b, and the one under test. The indexes 0, 1 and 2 below depend on that
    // order.
    void theOlderListPagesThroughTheService()
    {
        QFETCH(bool, more);
        QFETCH(QString, behaviour);
        QFETCH(QStringList, shown);
        QFETCH(QString, message);
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new MessageListViewController(m_makers);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(m_harness->portal().posted(messageListPath).size(), 1);
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        const PostedRequest first = m_harness->portal().posted(messageListPath).value(0);
        QCOMPARE(first.field("type"), QStringLiteral("1"));
        QCOMPARE(first.field("sendtime"), QString());
        QCOMPARE(screen->tableDataList().size(), 0);

        // Sends the bytes as they are, because this screen reads a bare array and not the grouped
        // object that answer() builds.
        const auto replyWith = [this](const QByteArray &body) {
            m_harness->portal().addRoute(messageListPath, [body](const PostedRequest &) { return RouteReply{200, body, "application/json", {}}; });
        };
        // Row b has no titleText, so its title must stay missing and not become an empty text. The
        // times T1 and T2 serve the anchor check further down.
        replyWith(R"([{"titleId":"a","time":"T1","titleText":"甲"},{"titleId":"b","time":"T2","source":"来源"}])");
        // The starting rows come through a further page because a refresh adds none on this
        // screen.
        screen->requestInfoList(PagedListLoader::Kind::More);
        QTRY_COMPARE(shownIds(screen->tableDataList()), (QStringList{"a", "b"}));
        QCOMPARE(screen->tableDataList().value(1).strInfoTitle, std::optional<QString>());
        QCOMPARE(m_harness->portal().posted(messageListPath).value(1).field("type"), QStringLiteral("2"));

        // The 7 is not an object and has to be skipped, so an answered further page ends with a,
        // b, c, d.
        replyWith(R"([{"titleId":"c"},7,{"titleId":"d"}])");
        // Set only now, so that rows a and b have arrived through an undisturbed reply.
        if (!behaviour.isEmpty())
            m_harness->portal().setBehaviour(messageListPath, RouteBehaviour::fromName(behaviour));
        if (more)
            screen->dragToGetMore();
        else
            Scrolling::pullDown(screen->tableView());
        QCOMPARE(screen->type(), more ? QStringLiteral("2") : QStringLiteral("1"));
        // A further page anchors at the time of the last row, T2 of row b, while a refresh clears
        // the anchor.
        QCOMPARE(screen->loader()->anchor().value("time").toString(), more ? QStringLiteral("T2") : QString());
        // A dropped connection may be tried again by the transport, with the same fields.
        QTRY_VERIFY(m_harness->portal().posted(messageListPath).size() >= 3);
        // The tested request is the third one; a repeat by the transport would only come after it.
        const PostedRequest next = m_harness->portal().posted(messageListPath).value(2);
        QCOMPARE(next.field("type"), more ? QStringLiteral("2") : QStringLiteral("1"));
        // The anchor stays inside the loader: even with T2 held there, the posted sendtime is
        // empty.
        QCOMPARE(next.field("sendtime"), QString());
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(screen->view(), message, ShownMessages::Phase::Laid, 8000));
        // In most cases the expected rows are those already shown, so the comparison below would
        // pass at once if it didn't wait for both controls to finish.
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing() && !screen->loadMoreControl()->isLoading());
        QTRY_COMPARE(shownIds(screen->tableDataList()), shown);
    }

private:
    // A member, so it outlives the stage that each test function creates locally.
    ScreenMakers m_makers;
};

PORTAL_TEST(MessageCentreScreenTest)
#include "MessageCentreScreenTest.moc"
