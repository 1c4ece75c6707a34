/*
 * Checks the report detail page at two levels: the page composer alone against stored HTML, and
 * the running controller against a portal that records what it is sent. The controller tests share
 * one path: push a SubmitContentViewController on a SubmitStage, wait until its requests have
 * reached the portal, then read the composed page, the posted fields or the comment box. Portal
 * behaviours and logins are set before the page is pushed, because pushing it starts its requests.
 * The exact post counts rely on the portal's record being empty when a data row begins.
 */
#include "DatabaseTest.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "SubmitStage.h"
#include "TestRegistry.h"

#include "personal/LoginDao.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "reading/ArticleCommentViewController.h"
#include "reading/CommentComposer.h"
#include "reports/SubmitContentPage.h"
#include "reports/SubmitContentViewController.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString submitContentDetail = QStringLiteral("/app/interfaces/broke/detail.do");
const QString submitContentCommentList = QStringLiteral("/app/interfaces/commentlist.do");
const QString submitContentCommentAdd = QStringLiteral("/app/interfaces/commentadd.do");
// Noon (UTC) of the first days of March 2026, so the page shows the date.
qint64 submitContentDay(int day)
{
    // Day 1 is the base value itself and each further day adds 86400000 milliseconds, so day 3
    // gives 1772366400000 + 2 * 86400000 = 1772539200000. Noon keeps the calendar date the same
    // from UTC-12 up to just under UTC+12, so the date on the page does not hang on the time zone
    // of most machines.
    return 1772366400000LL + qint64(day - 1) * 86400000LL;
}

// withoutPicture holds zero-based positions while the texts count from one: {0, 4} leaves 网友<1>
// and 网友<5> without a picture. The tags, quotes and ampersands in the values make a lost escape
// show up as a difference from the stored page.
QList<QVariantMap> submitContentComments(int count, const QList<int> &withoutPicture = {})
{
    QList<QVariantMap> comments;
    for (int i = 0; i < count; ++i) {
        // The day runs from 3 to 7 and then starts over: comment 1 (i = 0) and comment 6 (i = 5)
        // both fall on day 3. The stored pages depend on this sequence, so a change here means new
        // golden files.
        comments.append({{"infotime", QString::number(submitContentDay(3 + i % 5))},
                         {"context", QStringLiteral("评论%1 <b>加粗</b> & \"引号\"").arg(i + 1)},
                         {"name", QStringLiteral("网友<%1>").arg(i + 1)},
                         {"nameimage", withoutPicture.contains(i) ? QString() : QStringLiteral("http://portal/head/%1.png?a=1&b='x'").arg(i + 1)}});
    }
    return comments;
}

} // namespace

// The report detail page: the composed page word for word, its two requests in either order,
// "更多>>" and the comment box.
class SubmitContentTest : public DatabaseTest
{
    Q_OBJECT

private:
    // Pushes a detail page for the given report and gives nullptr when the push fails, so callers
    // check the result before using it. The "36" set here comes back in the posted "resourceid"
    // and in the comments page that 更多>> opens.
    SubmitContentViewController *openDetail(SubmitStage &stage, const QString &id)
    {
        auto *detail = new SubmitContentViewController;
        detail->setResourceid("36");
        detail->setTitleId(id);
        detail->setUserName("林小溪");
        detail->setUserImage("");
        return stage.push(detail) ? detail : nullptr;
    }

private slots:
    void thePageIsComposedWordForWord_data()
    {
        QTest::addColumn<QVariantMap>("detail");
        QTest::addColumn<QList<QVariantMap>>("comments");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userImage");
        QTest::addColumn<QString>("golden");

        const QString content = QStringLiteral("<p>村口河道夜间非法采砂。</p>");
        const QString reply = QStringLiteral("<p>已转交执法中队核查。</p>");
        const QString created = QString::number(submitContentDay(1));
        const QString replied = QString::number(submitContentDay(2));
        QTest::newRow("no head picture, no reply, no comments")
            << QVariantMap{{"createtime", created}, {"content", content}, {"replytime", ""}, {"replycontent", ""}}
            << QList<QVariantMap>() << "林小溪" << "" << "detail-anonymous-unanswered.html";
        QTest::newRow("head picture, reply, 9 comments: no more link; names and addresses escaped")
            << QVariantMap{{"createtime", created}, {"content", content}, {"replytime", replied}, {"replycontent", reply}}
            << submitContentComments(9) << "<i>陈望山</i>" << "http://portal/head/me.png?s=1&t='2'" << "detail-named-answered-nine.html";
        // The report text is only white space here, and positions 0 and 4 lack a head picture, so
        // the stored page fixes what compose() puts in place of both.
        QTest::newRow("10 comments, two without pictures, blank text")
            << QVariantMap{{"createtime", created}, {"content", "  \n"}, {"replytime", replied}, {"replycontent", reply}}
            << submitContentComments(10, {0, 4}) << "陈望山" << "http://portal/head/me.png" << "detail-answered-ten-without-pictures.html";
    }

    void thePageIsComposedWordForWord()
    {
        QFETCH(QVariantMap, detail);
        QFETCH(QList<QVariantMap>, comments);
        QFETCH(QString, userName);
        QFETCH(QString, userImage);
        QFETCH(QString, golden);
        // compose() gets all its input as arguments and needs no stage, view or portal. The
        // comparison covers the whole string, so even a changed space or line break in the markup
        // fails it.
        const QString page = SubmitContentPage::compose(detail, comments, userName, userImage);
        QCOMPARE(page, QString::fromUtf8(TestHarness::dataFile("reports/" + golden)));
    }

    // The page is composed when the report comes, and again when comments come after it;
    // comments before the report wait for it. A row holds one reply back to steer the order, but
    // which lands first is not the test's to decide: the first page tells whether the comments
    // were in.
    void bothArrivalOrders_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("late");
        QTest::addColumn<bool>("moreLink");
        QTest::newRow("comments after the report") << "5025" << submitContentCommentList << true;
        QTest::newRow("comments before the report") << "5025" << submitContentDetail << true;
        // This report never gets the 更多>> link, so a comment reply that lands after the report
        // must not lead to a second composition; the test expects exactly one page for it.
        QTest::newRow("a report without comments") << "5001" << submitContentCommentList << false;
    }

    void bothArrivalOrders()
    {
        QFETCH(QString, report);
        QFETCH(QString, late);
        QFETCH(bool, moreLink);
        m_harness->portal().setBehaviour(late, RouteBehaviour::fromName("late", 500));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *detail = new SubmitContentViewController;
        detail->setTitleId(report);
        QStringList pages;
        // The connection is made before the push, or a page composed early could be missed;
        // openDetail() pushes at once and so cannot be used here. Each signal stores a copy of the
        // page as it was at that moment, which later tells the first composition from the last.
        connect(detail, &SubmitContentViewController::pageComposed, detail, [&pages, detail] { pages.append(detail->page()); });
        QVERIFY(stage.push(detail));
        QVERIFY(Touch::waitFor([this] { return m_harness->portal().posted(submitContentDetail).size() == 1
                                            && m_harness->portal().posted(submitContentCommentList).size() == 1; }));
        // With moreLink true this waits for a page that holds the sentinel; with moreLink false
        // the first page without it is enough.
        QVERIFY(Touch::waitFor([&] { return !pages.isEmpty() && pages.last().contains(SubmitContentPage::sentinel) == moreLink; }, 8000));
        // A composition too many can only be noticed by giving it time to happen, hence the fixed
        // pause before the pages are counted.
        QTest::qWait(700);
        // A first page without the sentinel, for a report that should have it, means the report
        // landed first: two pages are then due. If the first page already has it, the comments
        // were waiting and one page is right.
        const bool commentsCameAfter = moreLink && !pages.first().contains(SubmitContentPage::sentinel);
        QCOMPARE(pages.size(), commentsCameAfter ? 2 : 1);
        QCOMPARE(detail->page().contains(SubmitContentPage::sentinel), moreLink);
        const PostedRequest comments = m_harness->portal().posted(submitContentCommentList).first();
        QCOMPARE((QStringList{comments.field("titleid"), comments.field("page"), comments.field("ctype")}), (QStringList{report, "10", "2"}));
        QCOMPARE(m_harness->portal().posted(submitContentDetail).first().field("infoid"), report);
        QVERIFY(Touch::waitFor([detail] { return detail->navigationBar()->titleLabel()->text() == QStringLiteral("提问详情"); }, 15000));
    }

    // "更多>>" opens the report's comments; the page stays.
    void moreOpensTheComments()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitContentViewController *detail = openDetail(stage, "5025");
        QVERIFY(detail);
        // The sentinel in page() shows that the text was composed, not that the web view has
        // loaded it. The next check therefore asks the document itself until it has its two cells,
        // the second of which is clicked below.
        QVERIFY(Touch::waitFor([detail] { return detail->page().contains(SubmitContentPage::sentinel); }, 8000));
        QVERIFY(PageScript::answers(detail->webview(), "document.getElementsByTagName('td').length", [](const QString &n) { return n == "2"; }));
        const QString page = detail->page();
        PageScript::evaluate(detail->webview(), "document.getElementsByTagName('td')[1].click(); 'clicked'");
        QVERIFY(Touch::waitFor([&stage] { return qobject_cast<ArticleCommentViewController *>(stage.top()); }, 8000));
        auto *comments = qobject_cast<ArticleCommentViewController *>(stage.top());
        QCOMPARE((QStringList{comments->resourceid(), comments->titleid(), comments->ctype()}), (QStringList{"36", "5025", "2"}));
        QCOMPARE(detail->page(), page);
    }

    // The comment box: empty and 141 characters send nothing; 140 go out under the filer's
    // id, and "autoaudit" decides whether the comments are asked for again.
    void theCommentBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loginid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("listedAgain");
        QTest::newRow("empty") << "" << "" << "请输入评论内容" << false << false;
        // The text is one character repeated, each a single UTF-16 unit, so QString's size equals
        // the number of characters typed: 141 is the first length refused and 140 the last
        // accepted.
        QTest::newRow("141 characters") << QString(141, QChar(0x597d)) << "" << "最多输入140字" << false << false;
        QTest::newRow("140 characters from a guest: held") << QString(140, QChar(0x597d)) << "" << "评论成功,待审核" << true << false;
        QTest::newRow("signed in: published") << "已经看到执法车辆过去了" << "13900005678" << "评论成功" << true << true;
    }

    void theCommentBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, loginid);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        QFETCH(bool, listedAgain);
        if (!loginid.isEmpty()) {
            LoginEntity login;
            login.loginid = loginid;
            QVERIFY(LoginDao().doInsert(login));
        }
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        SubmitContentViewController *detail = openDetail(stage, "5003");
        QVERIFY(detail);
        // Waits for the page's own first comment request, so that the counts at the end start from
        // a known 1.
        QVERIFY(Touch::waitFor([this] { return !m_harness->portal().posted(submitContentCommentList).isEmpty(); }));
        Touch::tap(detail->composer()->writeButton());
        QVERIFY(!detail->composer()->backgroundButton()->isHidden());
        Touch::type(detail->composer()->commentTextView(), text);
        // The counter stops at zero: 141 characters give max(0, -1) = 0, the 11 characters of the
        // signed-in row leave 129. The cast is needed because std::max wants both arguments of one
        // type and size() need not be an int.
        QCOMPARE(detail->composer()->lastLetterNum(), std::max(0, 140 - int(text.size())));
        detail->determineButtonAction();
        QVERIFY(ShownMessages::waitFor(detail->view(), message, ShownMessages::Phase::Laid, 8000));
        const QList<PostedRequest> posts = m_harness->portal().posted(submitContentCommentAdd);
        QCOMPARE(posts.size(), sent ? 1 : 0);
        if (sent) {
            const PostedRequest post = posts.first();
            // Without a login row the device's vendor identifier stands in as "lgname"; with one,
            // the login id is sent.
            const QString lgname = loginid.isEmpty() ? platform::Device::currentDevice().identifierForVendor() : loginid;
            QCOMPARE((QStringList{post.field("context"), post.field("resourceid"), post.field("ctype"), post.field("lgname"), post.field("titleid")}),
                     (QStringList{text, "36", "2", lgname, "5003"}));
            QVERIFY(Touch::waitFor([detail] { return detail->composer()->backgroundButton()->isHidden(); }));
            QCOMPARE(detail->composer()->commentTextView()->text(), QString());
        } else {
            // After a refusal the box stays open with the text as typed, so the user can correct
            // it; after a sent comment it closes and is emptied.
            QVERIFY(!detail->composer()->backgroundButton()->isHidden());
            QCOMPARE(detail->composer()->commentTextView()->text(), text);
        }
        if (listedAgain) {
            QTRY_COMPARE(m_harness->portal().posted(submitContentCommentList).size(), 2);
        } else {
            // That no second request comes cannot be waited for, so the test pauses and then
            // expects the count to be still 1.
            QTest::qWait(200);
            QCOMPARE(m_harness->portal().posted(submitContentCommentList).size(), 1);
        }
        if (listedAgain)
            QVERIFY(Touch::waitFor([detail, text] { return detail->page().contains(text); }));
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, or the class's
// meta-object code is not built into this unit.
PORTAL_TEST(SubmitContentTest)
#include "SubmitContentTest.moc"
