/*
 * Takes the newer feedback screen through editing, sending, paging and refreshing, and an older
 * one through its notifications. Tests of the newer screen start with open(), which returns after
 * the first 20 opinions have arrived, so later list requests can be told from that first one.
 * Replies are steered by replacing a route's answer or giving it a behaviour: for sending this
 * comes before open(), for a refresh after it, so that the first list is the portal's own. Results
 * are read from the screen's boxes and rows, the messages shown and the requests the portal
 * recorded.
 */
#include "AccountFixtures.h"
#include "DatabaseTest.h"
#include "PersonalStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/BaseFeedbackViewController.h"
#include "personal/CommentCell.h"
#include "personal/FeedList.h"
#include "personal/FeedbackViewController.h"
#include "personal/LoginDao.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "widgets/TopView.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace platform;

namespace {

const QString feedbackListPath = QStringLiteral("/app/interfaces/feedback/list.do");
const QString feedbackUploadPath = QStringLiteral("/app/interfaces/feedback/uploadfeed.do");

// The time is a QVariant so that a row can send it as text or as a number; the refresh test does
// both.
QVariantMap feedbackOpinion(const QString &content, const QVariant &createtime, const QString &name)
{
    return {{"content", content}, {"createtime", createtime}, {"loginname", name}};
}

// Replaces the range of the text view's text as a person's paste over a selection does.
void feedbackPaste(TextView *view, int from, int length, const QString &text)
{
    // Moving with KeepAnchor selects the range, and insertPlainText() replaces a selection. With a
    // length of 0 nothing is selected and the text goes in at the caret.
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    view->insertPlainText(text);
}

} // namespace

// The feedback screens against the sample portal's opinions.
class FeedbackScreenTest : public DatabaseTest
{
    Q_OBJECT

private:
    std::unique_ptr<PersonalStage> m_stage;

    // Puts a new screen on a new stage and waits for its first page of opinions. It returns null
    // when the stage, the push or the wait fails, so callers check the result with QVERIFY, a
    // macro that cannot be used here because it returns without a value. Afterwards the list has
    // been asked for once.
    BaseFeedbackViewController *open()
    {
        m_stage = std::make_unique<PersonalStage>(*m_harness);
        if (!m_stage->ready())
            return nullptr;
        auto *screen = new BaseFeedbackViewController;
        if (!m_stage->push(screen))
            return nullptr;
        // The portal's first page holds 20 opinions.
        const bool listed = Touch::waitFor([&] { return screen->datasOfFeed().size() == 20; });
        return listed ? screen : nullptr;
    }

private slots:
    // Takes the place of the base class's slot, which is therefore called by hand. The stage was
    // built on the harness and goes first.
    void cleanup()
    {
        m_stage.reset();
        DatabaseTest::cleanup();
    }

    // An opinion holds at most 140 characters: a longer edit is refused and the replaced range
    // removed, nothing of the replacement inserted.
    void theOpinionHoldsAtMost140_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("the 140th") << 139 << 139 << 0 << "字" << 140 << true;
        QTest::newRow("the 141st") << 140 << 140 << 0 << "字" << 140 << false;
        // 138 - 5 + 10 = 143 is over the limit, so the edit is refused, but the five selected
        // characters are gone: 133 remain. In the last row 138 - 5 + 7 = 140 just fits and the
        // replacement goes in.
        QTest::newRow("10 over 5 in 138") << 138 << 100 << 5 << "0123456789" << 133 << false;
        QTest::newRow("10 over 5 at the end of 138") << 138 << 133 << 5 << "0123456789" << 133 << false;
        QTest::newRow("7 over 5 in 138") << 138 << 100 << 5 << "0123456" << 140 << true;
    }

    void theOpinionHoldsAtMost140()
    {
        QFETCH(int, length);
        QFETCH(int, from);
        QFETCH(int, selected);
        QFETCH(QString, replacement);
        QFETCH(int, after);
        QFETCH(bool, inserted);
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        TextView *view = screen->feedbacktText();
        // The filler is one repeated character that occurs in none of the replacements, so
        // contains() below is true only if the replacement itself went in.
        view->setText(QString(length, QChar(0x4e00)));
        feedbackPaste(view, from, selected, replacement);
        QCOMPARE(view->text().size(), after);
        QCOMPARE(view->text().contains(replacement), inserted);
        if (!inserted)
            QCOMPARE(view->text(), QString(length - selected, QChar(0x4e00)));
    }

    // The length check runs on every change, and moves nothing: a character typed after "第09行"
    // of a pasted opinion of 14 lines, shown from its 8th, goes in there with the box still
    // showing the same lines; a full box takes nothing and stays put as well.
    void typingInALongOpinionKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("room left") << false;
        QTest::newRow("at 140") << true;
    }

    void typingInALongOpinionKeepsItsPlace()
    {
        QFETCH(bool, full);
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        TextView *view = screen->feedbacktText();
        QStringList lines;
        for (int n = 1; n <= 14; ++n)
            lines << QStringLiteral("第%1行：山河建议").arg(n, 2, 10, QLatin1Char('0'));
        // A line has 9 characters, so 14 lines make 126, and the 13 line breaks bring the text to
        // 139: room for one more. The full row fills that room with a closing mark.
        QString pasted = lines.join(QLatin1Char('\n'));
        if (full)
            pasted.append(QStringLiteral("。"));
        QCOMPARE(pasted.size(), full ? 140 : 139);
        Touch::tap(view);
        QTRY_VERIFY(view->isFirstResponder());
        feedbackPaste(view, 0, 0, pasted);
        QCOMPARE(view->text(), pasted);

        QTextDocument *document = view->document();
        QScrollBar *bar = view->verticalScrollBar();
        // The bar has a range only after the text has been laid out and found taller than the box;
        // before that, setValue() would be held at 0.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(int(document->documentLayout()->blockBoundingRect(document->findBlockByNumber(7)).top()));
        // Blocks count from 0, so block 8 is the ninth line. It starts at 8 * 10 = 80, a line
        // being 9 characters and a break, and the four characters of "第09行" bring the position to
        // 84.
        const int after09 = document->findBlockByNumber(8).position() + 4;
        QTextCursor target(document);
        target.setPosition(after09);
        // cursorRect() is in the viewport's coordinates, so the tap is given to the viewport and
        // not to the view.
        Touch::tap(view->viewport(), view->cursorRect(target).center());
        QCOMPARE(view->textCursor().position(), after09);
        // Read after the tap, so that only a movement caused by typing would show as a difference.
        const int scrolled = bar->value();

        Touch::type(view, QStringLiteral("乙"));
        QCOMPARE(view->text(), full ? pasted : QString(pasted).insert(after09, QStringLiteral("乙")));
        QCOMPARE(bar->value(), scrolled);
        // With room left the caret moves past the new character, from 84 to 85; in a full box it
        // must stay at 84.
        QCOMPARE(view->textCursor().position(), full ? after09 : after09 + 1);
    }

    // A contact holds at most 40 characters; a deletion is always taken.
    void theContactHoldsAtMost40()
    {
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        TextField *contact = screen->contactText();
        const QString forty = QStringLiteral("shanhe.feedback.user.0001@mail.example.c");
        QCOMPARE(forty.size(), 40);
        Touch::tap(contact);
        // The 41st character is refused and the first 40 stay. After the backspace 39 remain; of
        // the "cm" typed next, the "c" restores the 40th character and the "m" is refused.
        Touch::type(contact, forty + QStringLiteral("n"));
        QCOMPARE(contact->text(), forty);
        QTest::keyClick(contact, Qt::Key_Backspace);
        QCOMPARE(contact->text(), forty.left(39));
        Touch::type(contact, QStringLiteral("cm"));
        QCOMPARE(contact->text(), forty);
    }

    void sendingAnOpinion_data()
    {
        QTest::addColumn<QString>("opinion");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentContact");
        // The opinion is sent with its leading blanks, while a contact of blanks only is sent as
        // empty. The signed-in row shows that a blank inside the contact is kept.
        QTest::newRow("a guest") << "  希望增加夜间模式" << "  " << "" << QByteArray() << "" << "提交意见成功" << "";
        QTest::newRow("signed in") << "建议增加语音播报" << "qq 10001" << "绿水青山" << QByteArray() << "" << "提交意见成功"
                                   << "qq 10001";
        QTest::newRow("a blank name") << "很好用" << "" << "   " << QByteArray() << "" << "提交意见成功" << "";
        QTest::newRow("refused") << "很好用" << "" << "" << QByteArray(R"({"result":"false","message":"内容含有敏感词"})") << ""
                                 << "内容含有敏感词" << "";
        // Here result is the JSON value true and not a text. That counts neither as success nor as
        // a refusal with a message: nothing is said and the opinion stays in the box.
        QTest::newRow("result not text") << "很好用" << "" << "" << QByteArray(R"({"result":true})") << "" << "" << "";
        QTest::newRow("dropped") << "很好用" << "" << "" << QByteArray() << "drop" << "提交失败" << "";
        QTest::newRow("server error") << "很好用" << "" << "" << QByteArray() << "http500" << "提交失败" << "";
    }

    void sendingAnOpinion()
    {
        QFETCH(QString, opinion);
        QFETCH(QString, contact);
        QFETCH(QString, signedIn);
        QFETCH(QByteArray, answer);
        QFETCH(QString, behaviour);
        QFETCH(QString, message);
        QFETCH(QString, sentContact);
        // The user is stored before the screen opens. A name of three blanks is not empty and is
        // stored as well, yet the request must carry an empty loginname, as for a guest.
        if (!signedIn.isEmpty())
            QVERIFY(LoginDao().doInsert({.loginid = QStringLiteral("u-1"), .name = signedIn}));
        // An empty answer leaves the portal's own route in place, which accepts the opinion unless
        // a behaviour says otherwise.
        if (!answer.isEmpty())
            AccountFixtures::answerWith(m_harness->portal(), feedbackUploadPath, answer);
        m_harness->portal().setBehaviour(feedbackUploadPath, RouteBehaviour::fromName(behaviour));
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        screen->feedbacktText()->setText(opinion);
        screen->contactText()->setText(contact);
        Touch::tap(screen->navigationBar()->extraButton());
        // A dropped connection may be tried once more by the network stack.
        QTRY_VERIFY(!m_harness->portal().posted(feedbackUploadPath).isEmpty());
        const PostedRequest posted = m_harness->portal().posted(feedbackUploadPath).first();
        // The first four fields are skipped; the test looks only at those that belong to the
        // opinion, and at their order.
        QCOMPARE(posted.fieldNames().mid(4), (QStringList{"loginname", "content", "contact"}));
        QCOMPARE(posted.field("content"), opinion);
        QCOMPARE(posted.field("contact"), sentContact);
        QCOMPARE(posted.field("loginname"), signedIn.trimmed());
        const bool accepted = message == QStringLiteral("提交意见成功");
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(screen->view(), message, ShownMessages::Phase::Laid, 8000));
        // The box is emptied by the reply and not by the tap, so a failed sending leaves the
        // opinion there to be sent again.
        QTRY_COMPARE(screen->feedbacktText()->text(), accepted ? QString() : opinion);
        QCOMPARE(screen->contactText()->text(), accepted ? QString() : sentContact);
        if (!accepted && !message.isEmpty())
            QCOMPARE(ProgressHud::allHudsForView(screen->view()).last()->yOffset(), -50.0);
        // Sending does not reload the list.
        QCOMPARE(m_harness->portal().posted(feedbackListPath).size(), 1);
    }

    void aBlankOpinionIsNotSent()
    {
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        screen->feedbacktText()->setText(QStringLiteral(" \n\t "));
        Touch::tap(screen->navigationBar()->extraButton());
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("请先输入意见"), ShownMessages::Phase::Laid, 8000));
        // A request that is not made gives nothing to wait for, so one sent by mistake gets 200 ms
        // to reach the portal.
        QTest::qWait(200);
        QVERIFY(m_harness->portal().posted(feedbackUploadPath).isEmpty());
    }

    // The portal's pages: the first asks "type" "1" without an anchor, the next "type" "2" with
    // the last opinion's "createtime" as whole milliseconds; a guest shows as "游客".
    void theOpinionsArePagedByTheirTime()
    {
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->datasOfFeed().size(), 20);
        const PostedRequest first = m_harness->portal().posted(feedbackListPath).first();
        QCOMPARE(first.fieldNames().mid(4), (QStringList{"pagesize", "sendtime", "type"}));
        QCOMPARE(first.field("pagesize"), QStringLiteral("20"));
        QCOMPARE(first.field("type"), QStringLiteral("1"));
        QCOMPARE(first.field("sendtime"), QString());
        // Taken before the next page arrives, because the last row is a different one afterwards.
        const QString anchor = FeedList::createtimeOf(screen->datasOfFeed().last());
        // Tells milliseconds from seconds: the same moment in seconds would be a thousand times
        // smaller and fail.
        QVERIFY(anchor.toLongLong() > 1700000000000LL);

        screen->dragToGetMore();
        QTRY_COMPARE(screen->datasOfFeed().size(), 40);
        const PostedRequest more = m_harness->portal().posted(feedbackListPath).at(1);
        QCOMPARE(more.field("type"), QStringLiteral("2"));
        QCOMPARE(more.field("sendtime"), anchor);
        QVERIFY(!screen->loadMoreControl()->isLoading());

        TableView *table = screen->theTable();
        // Finds the first row without a name by its distance from the start of the list. Without
        // such a row the index would equal the row count, one past the last row.
        const int guest = int(std::find_if(screen->datasOfFeed().cbegin(), screen->datasOfFeed().cend(),
                                           [](const QVariantMap &row) { return row.value("loginname").toString().isEmpty(); })
                              - screen->datasOfFeed().cbegin());
        auto *cell = qobject_cast<CommentCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(guest, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->userNameLabel()->text(), QStringLiteral("游客"));
        QCOMPARE(cell->contentLabel()->text(), screen->datasOfFeed().at(guest).value("content").toString());
    }

    void createtimeIsReadAsWholeMilliseconds_data()
    {
        QTest::addColumn<QVariant>("createtime");
        QTest::addColumn<QString>("anchor");
        // A double of this size has to come out as plain digits, not in exponent form or with a
        // fraction.
        QTest::newRow("a number") << QVariant(1765520000123.0) << "1765520000123";
        // This is 2^53 + 1, which a double cannot hold: read through one, it would become
        // 9007199254740992. A 64-bit integer must therefore be read as an integer.
        QTest::newRow("a 64-bit integer") << QVariant(qint64(9007199254740993LL)) << "9007199254740993";
        QTest::newRow("text") << QVariant("1765520000123") << "1765520000123";
        // Leading blanks are skipped and reading stops at the first character that is not a digit.
        QTest::newRow("text with blanks") << QVariant(" 1765520000123x") << "1765520000123";
        QTest::newRow("none") << QVariant() << "0";
    }

    void createtimeIsReadAsWholeMilliseconds()
    {
        QFETCH(QVariant, createtime);
        QFETCH(QString, anchor);
        QCOMPARE(FeedList::createtimeOf({{"createtime", createtime}}), anchor);
    }

    // What a refresh's reply does to the list and what the screen says.
    void aRefreshTakesTheReply_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("two opinions") << RouteReply::json(QVariantMap{{"infolist", QVariantList{feedbackOpinion("一", "2", "甲"), feedbackOpinion("二", 1, "")}}}).body
                                      << "" << 2 << "";
        // A reply that can be read but holds no usable list empties the table, as this row and the
        // next two show. A body that cannot be parsed leaves the 20 rows without a word, and a
        // failed request leaves them and says so.
        QTest::newRow("no infolist") << QByteArray(R"({"result":"ok"})") << "" << 0 << "";
        QTest::newRow("infolist not an array") << QByteArray(R"({"infolist":"none"})") << "" << 0 << "";
        QTest::newRow("an errorCode reply") << QByteArray() << "errorCode" << 0 << "";
        QTest::newRow("broken JSON") << QByteArray() << "brokenJson" << 20 << "";
        QTest::newRow("an empty body") << QByteArray() << "empty" << 20 << "";
        QTest::newRow("dropped") << QByteArray() << "drop" << 20 << "获取意见列表失败";
        QTest::newRow("server error") << QByteArray() << "http500" << 20 << "获取意见列表失败";
    }

    void aRefreshTakesTheReply()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, behaviour);
        QFETCH(int, rows);
        QFETCH(QString, message);
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->datasOfFeed().size(), 20);
        if (!answer.isEmpty())
            AccountFixtures::answerWith(m_harness->portal(), feedbackListPath, answer);
        m_harness->portal().setBehaviour(feedbackListPath, RouteBehaviour::fromName(behaviour));
        // pullToRefresh() is called directly, so the control is set to refreshing by hand.
        // Otherwise isRefreshing() could be false from the start, and the wait below would end
        // before the reply.
        screen->refreshControl()->beginRefreshing();
        screen->pullToRefresh();
        QTRY_VERIFY(m_harness->portal().posted(feedbackListPath).size() >= 2);
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        QCOMPARE(screen->datasOfFeed().size(), rows);
        // The table is asked as well as the data, since a changed list without a reload would
        // leave the two apart.
        QCOMPARE(screen->theTable()->numberOfRowsInSection(0), rows);
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(screen->view(), message, ShownMessages::Phase::Laid, 8000));
        else
            QVERIFY(ShownMessages::texts(screen->view()).isEmpty());
    }

    // The sample portal keeps what is sent and lists it first; a blank or longer one it refuses.
    void thePortalListsWhatWasSent()
    {
        BaseFeedbackViewController *screen = open();
        QVERIFY(screen);
        screen->feedbacktText()->setText(QStringLiteral("地图街景很实用"));
        Touch::tap(screen->navigationBar()->extraButton());
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("提交意见成功"), ShownMessages::Phase::Laid, 8000));
        // Sending leaves the list as it was, so the new opinion shows only after a refresh.
        screen->pullToRefresh();
        // value(0) gives an empty map for an empty list, so polling is possible while the list is
        // being replaced.
        QTRY_COMPARE(screen->datasOfFeed().value(0).value("content").toString(), QStringLiteral("地图街景很实用"));
        QCOMPARE(screen->datasOfFeed().value(0).value("loginname").toString(), QString());
        QVERIFY(!screen->datasOfFeed().value(0).contains("contact"));
    }

    // The older screen: no length limit, blanks count, and it learns outcomes and lists from
    // its two notifications.
    void theOlderScreenFollowsItsNotifications()
    {
        // This screen is of another class and takes its list from a notification, so open() with
        // its wait for 20 opinions does not fit.
        m_stage = std::make_unique<PersonalStage>(*m_harness);
        QVERIFY(m_stage->ready());
        auto *screen = new FeedbackViewController;
        QVERIFY(m_stage->push(screen));
        QCOMPARE(screen->loginid(), QString());
        Touch::tap(screen->navigationBar()->extraButton());
        QTRY_VERIFY(m_stage->alert());
        QCOMPARE(m_stage->alert()->message(), QStringLiteral("输入不能为空"));
        m_stage->alert()->dismissWithClickedButtonIndex(0, false);
        QTRY_VERIFY(!m_stage->alert());

        screen->feedbacktText()->setText(QStringLiteral("   "));
        screen->contactText()->setText(QStringLiteral("13900000000"));
        Touch::tap(screen->navigationBar()->extraButton());
        // The blanks are kept as typed in the message the screen builds, and no alert appears:
        // only a truly empty text is turned away here.
        QCOMPARE(screen->message().value("feedBack").toString(), QStringLiteral("   "));
        QCOMPARE(screen->message().value("contact").toString(), QStringLiteral("13900000000"));
        QVERIFY(!m_stage->alert());

        NotificationCenter &centre = NotificationCenter::defaultCenter();
        // The rows are compared right after posting, without a wait, so the screen has to take the
        // list while the notification is being delivered.
        centre.postNotificationName(FeedbackViewController::listNotification,
                                    QVariantList{QVariantMap{{"infoContent", "第一条"}}, QVariantMap{{"infoContent", "第二条"}}});
        QCOMPARE(screen->theTable()->numberOfRowsInSection(0), 2);
        QCOMPARE(screen->theTable()->rectForRowAtIndexPath(IndexPath::forRow(1, 0)).height(), 50.0);
        QCOMPARE(screen->theTable()->separatorStyle(), TableView::SeparatorStyle::SingleLine);
        auto *cell = qobject_cast<CommentCell *>(screen->theTable()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QCOMPARE(cell->userNameLabel()->text(), QStringLiteral("您的反馈"));
        QCOMPARE(cell->contentLabel()->text(), QStringLiteral("第二条"));

        // Success is looked for under "operate". The same word under "result" counts as a failure,
        // as this first post shows; the second uses the right key and also empties both boxes.
        centre.postNotificationName(FeedbackViewController::submitNotification, QVariantMap{{"result", "success"}});
        QTRY_VERIFY(m_stage->alert());
        QCOMPARE(m_stage->alert()->title(), QStringLiteral("提交失败"));
        m_stage->alert()->dismissWithClickedButtonIndex(0, false);
        QTRY_VERIFY(!m_stage->alert());
        centre.postNotificationName(FeedbackViewController::submitNotification, QVariantMap{{"operate", "success"}});
        QTRY_VERIFY(m_stage->alert());
        QCOMPARE(m_stage->alert()->title(), QStringLiteral("提交成功"));
        QCOMPARE(screen->feedbacktText()->text(), QString());
        QCOMPARE(screen->contactText()->text(), QString());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc makes for it has to be included
// here, after the class is complete.
PORTAL_TEST(FeedbackScreenTest)
#include "FeedbackScreenTest.moc"
