#include "JourneyAlbum.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "ViewQuery.h"
#include "WebScreenStage.h"

#include "personal/LoginDao.h"
#include "reading/ArticleCommentCell.h"
#include "reading/CommentComposer.h"
#include "reading/ArticleCommentViewController.h"
#include "reading/CommentWriter.h"
#include "reading/PraiseButtonLook.h"
#include "SamplePraises.h"
#include "util/JdbcDataSource.h"
#include "util/PentharUtil.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/FireworksButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QDateTime>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString listPath = QStringLiteral("/app/interfaces/commentlist.do");
const QString addPath = QStringLiteral("/app/interfaces/commentadd.do");
const QString praisePath = QStringLiteral("/app/interfaces/goodadd.do");
const QString loading = QStringLiteral("加载中...");

// A comment as the portal lists it; fields may be replaced.
QVariantMap comment(int id, const QVariantMap &changes = {})
{
    QVariantMap item{{"commentid", QString::number(id)},
                     {"clienttype", "2"},
                     {"context", QStringLiteral("第%1条评论：希望各地抓紧落实。").arg(id)},
                     {"infotime", QString::number(QDateTime::currentMSecsSinceEpoch() - qint64(id) * 7 * 60000)},
                     {"address", QStringLiteral("青岚市")},
                     {"name", QStringLiteral("读者%1").arg(id)},
                     {"nameimage", ""},
                     {"goodnum", "7"},
                     {"isgood", "false"}};
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        item.insert(change.key(), change.value());
    return item;
}

// Comments with ids from count down to 1, newest first.
QVariantList comments(int count, const QVariantMap &changes = {})
{
    QVariantList items;
    for (int id = count; id >= 1; --id)
        items.append(comment(id, changes));
    return items;
}

ArticleCommentCell *cellAt(ArticleCommentViewController *screen, int row)
{
    return qobject_cast<ArticleCommentCell *>(screen->commentListTableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
}

QImage imageNamed(const QString &name)
{
    return Image::named(name).toImage();
}

bool isRaised(ArticleCommentViewController *screen)
{
    return screen->composer()->commentView()->frame().y() == Screen::height() - CommentComposer::panelHeight - CommentComposer::keyboardHeight;
}

bool isLowered(ArticleCommentViewController *screen)
{
    return screen->composer()->commentView()->frame().y() == Screen::height();
}

} // namespace

// The comment screen against the sample portal: its rows, loading more at the end of a full
// list and recovering from failed pages, praise of a comment, and the write panel.
class ArticleCommentScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_stage = std::make_unique<WebScreenStage>();
        JdbcDataSource::resetForTests();
        // As the shell hands it over.
        CommentWriter::setLoginIdSource([] { return LoginDao().getLoginID(); });
        QVERIFY(m_stage->ready());
    }

    void cleanup()
    {
        m_stage.reset();
        PentharUtil::setLocationSource({}, {});
        CommentWriter::setLoginIdSource({});
        JdbcDataSource::resetForTests();
    }

    void theScreenAsksForTheFirstPage()
    {
        ArticleCommentViewController *screen = open(QStringLiteral("101003"));
        QTRY_COMPARE(screen->commentData().size(), 3);
        const QList<PostedRequest> requests = posted(listPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().fieldNames(),
                 (QStringList{"uuid", "siteid", "clienttype", "version", "commentid", "titleid", "ctype", "page", "type"}));
        QCOMPARE((QStringList{requests.first().field("commentid"), requests.first().field("titleid"), requests.first().field("ctype"),
                              requests.first().field("page"), requests.first().field("type")}),
                 (QStringList{"0", "101003", "1", "20", "0"}));
        QCOMPARE(screen->type(), QStringLiteral("0"));
        QCOMPARE(screen->commentid(), QStringLiteral("0"));
        QCOMPARE(screen->praiseType(), QStringLiteral("3"));
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("文章评论"));
        QCOMPARE(screen->commentListTableView()->frame(), QRectF(0, 64, 320, 568 - 104));
        QVERIFY(!screen->refreshControl()->isRefreshing());
        QVERIFY(!screen->composer()->backgroundButton()->isVisible());
        QVERIFY(isLowered(screen));
        QCOMPARE(screen->composer()->commentLable()->text(), QStringLiteral("还可以输入140字"));
        QCOMPARE(screen->composer()->writeButton()->currentTitle(), QStringLiteral(" 点击撰写评论"));
        // Each row is as high as its text and 90 points more.
        for (int row = 0; row < 3; ++row) {
            const QString text = screen->commentData().at(row).context.value_or(QString());
            QCOMPARE(screen->commentListTableView()->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height(),
                     double(PentharUtil::calculateHeightOfLabelWithLableText(text)) + 90);
        }
    }

    void aRowShowsItsComment_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clienttype");
        QTest::addColumn<QString>("isgood");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("clientLine");
        QTest::addColumn<QString>("praiseImage");
        QTest::newRow("named, iOS, not praised") << "霜江一叶" << "2" << "false" << "霜江一叶" << "来自ios客户端" << PraiseButtonLook::notPraisedImage;
        QTest::newRow("no name, Android, praised") << "" << "3" << "true" << "游客" << "来自安卓客户端" << PraiseButtonLook::praisedImage;
        QTest::newRow("a blank name, another client") << " \u3000 " << "1" << "false" << "游客" << "" << PraiseButtonLook::notPraisedImage;
        QTest::newRow("no client, an unknown mark") << "小周" << "" << "" << "小周" << "" << PraiseButtonLook::notPraisedImage;
    }

    void aRowShowsItsComment()
    {
        QFETCH(QString, name);
        QFETCH(QString, clienttype);
        QFETCH(QString, isgood);
        QFETCH(QString, shownName);
        QFETCH(QString, clientLine);
        QFETCH(QString, praiseImage);
        const QVariantMap item = comment(5, {{"name", name}, {"clienttype", clienttype}, {"isgood", isgood}, {"goodnum", "12"}});
        serve({item});
        ArticleCommentViewController *screen = open();
        QTRY_VERIFY(cellAt(screen, 0));
        ArticleCommentCell *cell = cellAt(screen, 0);
        QCOMPARE(cell->userNameLable()->text(), shownName);
        QCOMPARE(cell->phoneLable()->text(), clientLine);
        QCOMPARE(cell->infotimeLable()->text(), PentharUtil::stringFromIntervalSinceNow(item.value("infotime").toString().toLongLong()));
        QCOMPARE(cell->addressLable()->text(), QStringLiteral("青岚市"));
        QCOMPARE(cell->contentLable()->text(), item.value("context").toString());
        QCOMPARE(cell->goodNumberLable()->text(), QStringLiteral("12"));
        QCOMPARE(cell->isgood(), isgood);
        QVERIFY(!imageNamed(praiseImage).isNull());
        QCOMPARE(cell->fireWorkButton()->imageForState(Button::State::Normal).toImage(), imageNamed(praiseImage));
        QCOMPARE(cell->headImageView()->image().toImage(), imageNamed(QStringLiteral("defaulthead.png")));
        QCOMPARE(cell->tag(), 0);
        QCOMPARE(cell->fireWorkButton()->tag(), 0);
        // The client line sits under the text, wherever the text ends.
        QCOMPARE(cell->phoneLable()->frame().y(), cell->contentLable()->frame().bottom() + 5);
    }

    void aReusedRowShowsOnlyItsOwnComment()
    {
        // Five named comments from the Android client, then guests' from another client.
        QVariantList items = comments(19, {{"name", ""}, {"clienttype", "1"}});
        for (int row = 0; row < 5; ++row) {
            QVariantMap item = items.at(row).toMap();
            item.insert("name", QStringLiteral("读者%1").arg(row));
            item.insert("clienttype", "3");
            items[row] = item;
        }
        serve(items);
        ArticleCommentViewController *screen = open();
        QTRY_VERIFY(cellAt(screen, 0));
        QCOMPARE(cellAt(screen, 0)->phoneLable()->text(), QStringLiteral("来自安卓客户端"));
        QList<QPointer<TableViewCell>> first;
        for (TableViewCell *cell : screen->commentListTableView()->visibleCells())
            first.append(cell);

        screen->commentListTableView()->scrollToRowAtIndexPath(IndexPath::forRow(18, 0), TableView::ScrollPosition::Bottom, false);
        int reused = 0;
        for (const IndexPath &path : screen->commentListTableView()->indexPathsForVisibleRows()) {
            ArticleCommentCell *cell = cellAt(screen, path.row);
            QVERIFY(path.row >= 5);
            reused += first.contains(QPointer<TableViewCell>(cell)) ? 1 : 0;
            QCOMPARE(cell->phoneLable()->text(), QString());
            QCOMPARE(cell->userNameLable()->text(), QStringLiteral("游客"));
            QCOMPARE(cell->tag(), path.row);
            QCOMPARE(cell->fireWorkButton()->tag(), path.row);
        }
        QVERIFY(reused > 0);
    }

    void moreLoadsOnlyAtTheLastRowOfAFullList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("requests");
        QTest::newRow("19 comments, the last row") << 19 << 18 << false << 0;
        QTest::newRow("20 comments, the row before the last") << 20 << 18 << false << 0;
        QTest::newRow("20 comments, the last row") << 20 << 19 << false << 1;
        QTest::newRow("25 comments, the last row") << 25 << 24 << false << 1;
        QTest::newRow("20 comments, the last row again while more is pending") << 20 << 19 << true << 1;
    }

    void moreLoadsOnlyAtTheLastRowOfAFullList()
    {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(bool, again);
        QFETCH(int, requests);
        serve(comments(count + 5), count);
        ArticleCommentViewController *screen = open();
        QTRY_COMPARE(screen->commentData().size(), count);
        m_stage->harness.portal().setBehaviour(listPath, RouteBehaviour::fromName(QStringLiteral("late"), 3000));

        TableView *table = screen->commentListTableView();
        table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::Bottom, false);
        if (again) {
            QTRY_COMPARE(posted(listPath).size(), 2);
            table->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), TableView::ScrollPosition::Top, false);
            table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::Bottom, false);
        }
        // The screen decides at once whether it asks: it is then getting more, with the footer.
        QCOMPARE(screen->isGettingmore(), requests > 0);
        QCOMPARE(footerText(screen), requests > 0 ? loading : QString());
        QTRY_COMPARE(posted(listPath).size(), 1 + requests);
        const QList<PostedRequest> asked = posted(listPath);
        if (requests == 0)
            return;
        QCOMPARE(asked.last().field("commentid"), QString::number(count + 5 - row));
        QCOMPARE(asked.last().field("type"), QStringLiteral("1"));
        QCOMPARE(screen->type(), QStringLiteral("1"));
        QCOMPARE(screen->commentid(), QString::number(count + 5 - row));
        QTRY_COMPARE(screen->commentData().size(), count + 5);
        QVERIFY(!screen->isGettingmore());
    }

    // 26 comments: a page of 20, then 6, then none; a refresh that brings comments pages again.
    void pagingEndsAndARefreshWithCommentsStartsItAgain()
    {
        ArticleCommentViewController *screen = open(QStringLiteral("101001"));
        QTRY_COMPARE(screen->commentData().size(), 20);
        QCOMPARE(footerText(screen), QString());

        scrollToLast(screen);
        QCOMPARE(footerText(screen), loading);
        QTRY_COMPARE(screen->commentData().size(), 26);
        QCOMPARE(posted(listPath).last().field("commentid"), QStringLiteral("101001007"));
        QVERIFY(!screen->isGettingmore());

        scrollToLast(screen);
        QTRY_COMPARE(posted(listPath).size(), 3);
        QCOMPARE(posted(listPath).last().field("commentid"), QStringLiteral("101001001"));
        QTRY_COMPARE(footerText(screen), QString());
        QCOMPARE(screen->commentData().size(), 26);
        QVERIFY(screen->isGettingmore());
        scrollToLast(screen);
        QCOMPARE(footerText(screen), QString());
        QCOMPARE(posted(listPath).size(), 3);

        screen->commentListTableView()->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), TableView::ScrollPosition::Top, false);
        pullDown(screen);
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        QCOMPARE(posted(listPath).last().field("type"), QStringLiteral("0"));
        QCOMPARE(screen->commentData().size(), 20);
        QVERIFY(!screen->isGettingmore());
        scrollToLast(screen);
        QTRY_COMPARE(posted(listPath).size(), 5);
        QCOMPARE(posted(listPath).last().field("commentid"), QStringLiteral("101001007"));
        QTRY_COMPARE(screen->commentData().size(), 26);
    }

    void aRefreshWithoutCommentsKeepsTheRows()
    {
        serve(comments(20), 20);
        ArticleCommentViewController *screen = open();
        QTRY_COMPARE(screen->commentData().size(), 20);
        scrollToLast(screen);
        QTRY_COMPARE(footerText(screen), QString());
        QVERIFY(screen->isGettingmore());

        serve({});
        pullDown(screen);
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        QCOMPARE(posted(listPath).size(), 3);
        QCOMPARE(screen->commentData().size(), 20);
        QVERIFY(screen->isGettingmore());
        QVERIFY(cellAt(screen, 19));
    }

    void aFailedPageLetsPagingGoOn_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("gettingMoreAfter");
        QTest::newRow("more dropped") << "drop" << false << false;
        QTest::newRow("more answered with the error page") << "http500" << false << false;
        QTest::newRow("more refused: no further comments") << "errorCode" << false << true;
        QTest::newRow("more unreadable: no further comments") << "brokenJson" << false << true;
        QTest::newRow("refresh dropped after the last page") << "drop" << true << false;
        QTest::newRow("refresh answered with the error page after the last page") << "http500" << true << false;
        QTest::newRow("refresh refused after the last page") << "errorCode" << true << true;
    }

    void aFailedPageLetsPagingGoOn()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, refresh);
        QFETCH(bool, gettingMoreAfter);
        serve(comments(25), 20);
        ArticleCommentViewController *screen = open();
        QTRY_COMPARE(screen->commentData().size(), 20);
        const QList<ArticleCommentEntity> shown = screen->commentData();
        if (refresh) {
            // The last page has come: nothing more is asked for until a refresh brings comments.
            serve({});
            scrollToLast(screen);
            QTRY_COMPARE(footerText(screen), QString());
            QVERIFY(screen->isGettingmore());
        }
        const int before = int(posted(listPath).size());
        m_stage->harness.portal().setBehaviour(listPath, RouteBehaviour::fromName(behaviour, 0));
        if (refresh) {
            pullDown(screen);
        } else {
            scrollToLast(screen);
            QCOMPARE(footerText(screen), loading);
        }
        QTRY_VERIFY(posted(listPath).size() > before);
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        QTRY_COMPARE(footerText(screen), QString());
        QCOMPARE(screen->isGettingmore(), gettingMoreAfter);
        QCOMPARE(screen->commentData(), shown);
        // A failed page shows no message: it would have shown as the failure was handled.
        QCOMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList());

        // Once the portal answers again, the last row loads the next page, unless none is left.
        const int failed = int(posted(listPath).size());
        m_stage->harness.portal().clearBehaviours();
        serve(comments(25), 20);
        screen->commentListTableView()->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), TableView::ScrollPosition::Top, false);
        scrollToLast(screen);
        QCOMPARE(footerText(screen), gettingMoreAfter ? QString() : loading);
        QTRY_COMPARE(posted(listPath).size(), failed + (gettingMoreAfter ? 0 : 1));
        if (!gettingMoreAfter)
            QTRY_COMPARE(screen->commentData().size(), 25);
    }

    void aCommentIsPraisedOnce_data()
    {
        QTest::addColumn<QString>("isgood");
        QTest::addColumn<QString>("answer"); // goodadd.do's "result", or a misbehaviour
        QTest::addColumn<int>("taps");
        QTest::addColumn<QString>("shownAtOnce");
        QTest::addColumn<int>("praises");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("goodnum");
        QTest::addColumn<QString>("praised");
        QTest::newRow("praised") << "false" << "true" << 1 << "8" << 1 << "赞+1" << "8" << "8" << "true";
        QTest::newRow("a double tap praises once") << "false" << "true" << 2 << "8" << 1 << "赞+1" << "8" << "8" << "true";
        QTest::newRow("already praised: nothing") << "true" << "true" << 1 << "7" << 0 << "" << "7" << "7" << "true";
        QTest::newRow("refused: the count goes back") << "false" << "false" << 1 << "8" << 1 << "网络原因点赞失败！" << "7" << "7" << "false";
        QTest::newRow("no result: refused") << "false" << "" << 1 << "8" << 1 << "网络原因点赞失败！" << "7" << "7" << "false";
        QTest::newRow("the error page: the count goes back") << "false" << "http500" << 1 << "8" << 1 << "网络原因点赞失败！" << "7" << "7" << "false";
    }

    void aCommentIsPraisedOnce()
    {
        QFETCH(QString, isgood);
        QFETCH(QString, answer);
        QFETCH(int, taps);
        QFETCH(QString, shownAtOnce);
        QFETCH(int, praises);
        QFETCH(QString, message);
        QFETCH(QString, shownAfter);
        QFETCH(QString, goodnum);
        QFETCH(QString, praised);
        serve({comment(3), comment(2, {{"isgood", isgood}}), comment(1)});
        m_stage->harness.portal().addRoute(praisePath, [answer](const PostedRequest &) {
            return RouteReply::json(answer.isEmpty() ? QVariantMap() : QVariantMap{{"result", answer}});
        });
        // Answered late, so that a second tap comes while the praise is on its way.
        m_stage->harness.portal().setBehaviour(praisePath, RouteBehaviour::fromName(answer == QLatin1String("http500") ? answer : QStringLiteral("late"), 300));
        ArticleCommentViewController *screen = open();
        QTRY_VERIFY(cellAt(screen, 1));
        ArticleCommentCell *cell = cellAt(screen, 1);

        for (int tap = 0; tap < taps; ++tap)
            Touch::tap(cell->fireWorkButton());
        QCOMPARE(cell->goodNumberLable()->text(), shownAtOnce);
        if (message.isEmpty()) {
            // Nothing was sent, so nothing can answer.
            QCOMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList());
        } else {
            QTRY_COMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList{message});
        }
        const QList<PostedRequest> asked = posted(praisePath);
        QCOMPARE(asked.size(), praises);
        if (praises > 0) {
            QCOMPARE(asked.first().fieldNames().mid(4), (QStringList{"titleid", "type", "resourceid"}));
            QCOMPARE((QStringList{asked.first().field("titleid"), asked.first().field("type"), asked.first().field("resourceid")}),
                     (QStringList{"2", "3", "101"}));
        }
        QCOMPARE(cell->goodNumberLable()->text(), shownAfter);
        QCOMPARE(screen->commentData().at(1).goodnum, std::optional<QString>(goodnum));
        QCOMPARE(screen->commentData().at(1).isgood, std::optional<QString>(praised));
        QCOMPARE(cell->fireWorkButton()->imageForState(Button::State::Normal).toImage(),
                 imageNamed(praised == QLatin1String("true") ? PraiseButtonLook::praisedImage : PraiseButtonLook::notPraisedImage));
        // Other rows keep their counts.
        QCOMPARE(cellAt(screen, 0)->goodNumberLable()->text(), QStringLiteral("7"));

        // A praised comment is not sent again, even once its row has been laid out anew; a
        // failed one can be tried again.
        cell->layoutSubviews();
        Touch::tap(cell->fireWorkButton());
        QTRY_COMPARE(posted(praisePath).size(), praises + (praised == QLatin1String("true") ? 0 : 1));
    }

    void thePanelCountsTheLettersLeft()
    {
        ArticleCommentViewController *screen = open(QStringLiteral("101003"));
        Touch::tap(screen->composer()->writeButton());
        QVERIFY(screen->composer()->backgroundButton()->isVisible());
        QTRY_VERIFY(isRaised(screen));
        Touch::type(screen->composer()->commentTextView(), QStringLiteral("abc"));
        QCOMPARE(screen->composer()->commentLable()->text(), QStringLiteral("还可以输入137字"));
        Touch::type(screen->composer()->commentTextView(), QString(136, QChar(0x5B57)));
        QCOMPARE(screen->composer()->commentLable()->text(), QStringLiteral("还可以输入1字"));
        // A picture character takes two units.
        Touch::type(screen->composer()->commentTextView(), QStringLiteral("😀"));
        QCOMPARE(screen->composer()->commentLable()->text(), QStringLiteral("还可以输入0字"));
        Touch::type(screen->composer()->commentTextView(), QStringLiteral("多"));
        QCOMPARE(screen->composer()->commentLable()->text(), QStringLiteral("还可以输入0字"));
        QCOMPARE(screen->composer()->lastLetterNum(), 0);
        QCOMPARE(screen->composer()->commentTextView()->text().size(), 142);

        // Cancel keeps the text; opening again counts from 140.
        Touch::tap(screen->composer()->cancelButton());
        QVERIFY(!screen->composer()->backgroundButton()->isVisible());
        QTRY_VERIFY(isLowered(screen));
        Touch::tap(screen->composer()->writeButton());
        QCOMPARE(screen->composer()->commentLable()->text(), QStringLiteral("还可以输入140字"));
        QCOMPARE(screen->composer()->lastLetterNum(), 140);
        QCOMPARE(screen->composer()->commentTextView()->text().size(), 142);
        QTRY_VERIFY(isRaised(screen));
        // A tap on the dim layer closes the panel too.
        Touch::tap(screen->composer()->backgroundButton(), QPoint(160, 100));
        QTRY_VERIFY(isLowered(screen));
        QCOMPARE(posted(addPath).size(), 0);
    }

    void theTextIsCheckedBeforeItIsSent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString letter(QChar(0x5B57));
        QTest::newRow("empty") << "" << "请输入评论内容";
        QTest::newRow("140 letters") << letter.repeated(140) << "评论成功,待审核";
        QTest::newRow("141 letters") << letter.repeated(141) << "最多输入140字";
        QTest::newRow("138 letters and a picture character: 140 units") << letter.repeated(138) + "😀" << "评论成功,待审核";
        QTest::newRow("139 letters and a picture character: 141 units") << letter.repeated(139) + "😀" << "最多输入140字";
        QTest::newRow("spaces only") << "   " << "评论成功,待审核";
    }

    void theTextIsCheckedBeforeItIsSent()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ArticleCommentViewController *screen = open(QStringLiteral("101003"));
        QTRY_COMPARE(screen->commentData().size(), 3);
        Touch::tap(screen->composer()->writeButton());
        Touch::type(screen->composer()->commentTextView(), text);
        QCOMPARE(screen->composer()->commentTextView()->text(), text);
        Touch::tap(screen->composer()->submitButton());
        QTRY_COMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList{message});
        const bool sent = message.startsWith(QStringLiteral("评论成功"));
        const QList<PostedRequest> asked = posted(addPath);
        QCOMPARE(asked.size(), sent ? 1 : 0);
        QCOMPARE(screen->composer()->commentTextView()->text(), sent ? QString() : text);
        QTRY_VERIFY(sent ? isLowered(screen) : isRaised(screen));
        QCOMPARE(screen->composer()->backgroundButton()->isVisible(), !sent);
        if (!sent)
            return;
        // A guest somewhere unknown: login id and city go empty.
        QCOMPARE((QStringList{asked.first().field("context"), asked.first().field("resourceid"), asked.first().field("titleid"),
                              asked.first().field("ctype"), asked.first().field("lgname"), asked.first().field("address")}),
                 (QStringList{text, "101", "101003", "1", "", ""}));
        QVERIFY(!screen->HUD()->isShowing());
        // The list is not read again.
        QCOMPARE(posted(listPath).size(), 1);
    }

    void aSignedInWriterIsPublishedAtOnce()
    {
        LoginEntity account;
        account.loginid = QStringLiteral("u1001");
        account.name = QStringLiteral("山河读者");
        account.type = QStringLiteral("1");
        QVERIFY(LoginDao().doInsert(account));
        PentharUtil::setLocationSource({}, [] { return std::optional<QString>(QStringLiteral("雾岭市")); });
        ArticleCommentViewController *screen = open(QStringLiteral("101003"));
        Touch::tap(screen->composer()->writeButton());
        Touch::type(screen->composer()->commentTextView(), QStringLiteral("期待早日推广"));
        Touch::tap(screen->composer()->submitButton());
        QTRY_COMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList{"评论成功"});
        QCOMPARE(posted(addPath).first().field("lgname"), QStringLiteral("u1001"));
        QCOMPARE(posted(addPath).first().field("address"), QStringLiteral("雾岭市"));
        QCOMPARE(screen->lgname(), QStringLiteral("u1001"));
        QCOMPARE(screen->address(), QStringLiteral("雾岭市"));
        QTRY_VERIFY(isLowered(screen));
    }

    void aFailedPostKeepsThePanelAndItsText_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << "" << "写得好";
        QTest::newRow("dropped") << "drop" << "写得好";
        QTest::newRow("error page") << "http500" << "写得好";
        QTest::newRow("unreadable") << "brokenJson" << "写得好";
        QTest::newRow("empty answer") << "empty" << "写得好";
    }

    void aFailedPostKeepsThePanelAndItsText()
    {
        QFETCH(QString, behaviour);
        QFETCH(QString, text);
        if (behaviour.isEmpty())
            m_stage->harness.portal().addRoute(addPath, [](const PostedRequest &) { return RouteReply::json(QVariantMap{{"result", "false"}}); });
        else
            m_stage->harness.portal().setBehaviour(addPath, RouteBehaviour::fromName(behaviour, 0));
        ArticleCommentViewController *screen = open(QStringLiteral("101003"));
        Touch::tap(screen->composer()->writeButton());
        Touch::type(screen->composer()->commentTextView(), text);
        Touch::tap(screen->composer()->submitButton());
        QTRY_COMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList{"评论失败"});
        // Shown 50 points above the centre.
        for (ProgressHud *hud : ProgressHud::allHudsForView(screen->view())) {
            if (hud->labelText() == QStringLiteral("评论失败"))
                QCOMPARE(hud->yOffset(), -50.0);
        }
        QVERIFY(!screen->HUD()->isShowing());
        QCOMPARE(screen->composer()->commentTextView()->text(), text);
        QTRY_VERIFY(isRaised(screen));
        QVERIFY(screen->composer()->backgroundButton()->isVisible());
        // One tap, one comment, whatever became of the connection.
        QCOMPARE(m_stage->harness.portal().posted(addPath).size(), 1);
    }

    void theBackButtonAsksTheOpenerOrPops_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("an opener that answers") << true;
        QTest::newRow("no opener: pop") << false;
    }

    void theBackButtonAsksTheOpenerOrPops()
    {
        QFETCH(bool, answers);
        auto *screen = new ArticleCommentViewController;
        int asked = 0;
        if (answers)
            screen->setDelegate({[&asked] { ++asked; }});
        QVERIFY(m_stage->push(screen));
        Touch::tap(screen->navigationBar()->leftButton());
        QCOMPARE(asked, answers ? 1 : 0);
        QTRY_COMPARE(m_stage->navigation->viewControllers().size(), answers ? 2 : 1);
    }

    // What a reader does: reads an article's comments, writes one as a guest and praises another.
    void aGuestCommentsAndPraises()
    {
        JourneyAlbum album(QStringLiteral("comments"));
        ArticleCommentViewController *screen = open(QStringLiteral("101003"));
        QTRY_COMPARE(screen->commentData().size(), 3);
        QVERIFY(album.shoot(m_stage->window.get(), QStringLiteral("comments")));

        Touch::tap(screen->composer()->writeButton());
        QTRY_VERIFY(isRaised(screen));
        Touch::type(screen->composer()->commentTextView(), QStringLiteral("支持！希望早日在我们县推广。"));
        QVERIFY(album.shoot(m_stage->window.get(), QStringLiteral("writing")));
        Touch::tap(screen->composer()->submitButton());
        QTRY_COMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList{"评论成功,待审核"});
        QVERIFY(album.shoot(m_stage->window.get(), QStringLiteral("posted")));
        QTRY_VERIFY(isLowered(screen));
        // The message has gone before the next one comes.
        QTRY_COMPARE(ProgressHud::allHudsForView(screen->view()), QList<ProgressHud *>{screen->HUD()});

        ArticleCommentCell *cell = cellAt(screen, 0);
        const int before = cell->goodNumberLable()->text().toInt();
        Touch::tap(cell->fireWorkButton());
        QTRY_COMPARE(ShownMessages::texts(screen->view(), ShownMessages::Phase::Showing, screen->HUD()), QStringList{"赞+1"});
        QCOMPARE(cell->goodNumberLable()->text(), QString::number(before + 1));
        QCOMPARE(cell->fireWorkButton()->imageForState(Button::State::Normal).toImage(), imageNamed(PraiseButtonLook::praisedImage));
        QVERIFY(album.shootWhenStill(m_stage->window.get(), QStringLiteral("praised")));
        const QString commentid = screen->commentData().first().commentid.value_or(QString());
        QCOMPARE(SamplePraises::of(m_stage->harness.portal()).count(QStringLiteral("3"), commentid), qsizetype(1));

        // The held comment is not listed; a refresh shows the praise as the portal keeps it.
        pullDown(screen);
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        QCOMPARE(screen->commentData().size(), 3);
        QCOMPARE(screen->commentData().first().isgood, std::optional<QString>("true"));
        QCOMPARE(screen->commentData().first().goodnum, std::optional<QString>(QString::number(before + 1)));
        QCOMPARE(cellAt(screen, 0)->fireWorkButton()->imageForState(Button::State::Normal).toImage(),
                 imageNamed(PraiseButtonLook::praisedImage));
    }

private:
    ArticleCommentViewController *open(const QString &titleid = QStringLiteral("5101"))
    {
        auto *screen = new ArticleCommentViewController;
        screen->setResourceid(QStringLiteral("101"));
        screen->setTitleid(titleid);
        screen->setCtype(QStringLiteral("1"));
        if (!m_stage->push(screen))
            return nullptr;
        return screen;
    }

    // The comment list answers from these comments, pages of the asked size after the anchor;
    // with firstPage, the first page holds that many whatever the size.
    void serve(const QVariantList &items, int firstPage = -1)
    {
        m_stage->harness.portal().addRoute(listPath, [items, firstPage](const PostedRequest &request) {
            qsizetype from = 0;
            qsizetype size = request.field("page").toInt();
            if (request.field("type") == QLatin1String("1")) {
                from = items.size();
                for (qsizetype n = 0; n < items.size(); ++n) {
                    if (items.at(n).toMap().value("commentid").toString() == request.field("commentid"))
                        from = n + 1;
                }
            } else if (firstPage >= 0) {
                size = firstPage;
            }
            return RouteReply::json(QVariantMap{{"infolist", items.mid(from, size)}});
        });
    }

    QList<PostedRequest> posted(const QString &path) { return m_stage->harness.portal().posted(path); }

    static QString footerText(ArticleCommentViewController *screen)
    {
        QWidget *footer = screen->commentListTableView()->tableFooterView();
        return footer && footer->isVisible() ? QStringList(ViewQuery::visibleTexts(footer)).join(QLatin1Char('|')) : QString();
    }

    static void scrollToLast(ArticleCommentViewController *screen)
    {
        const int last = int(screen->commentData().size()) - 1;
        screen->commentListTableView()->scrollToRowAtIndexPath(IndexPath::forRow(last, 0), TableView::ScrollPosition::Bottom, false);
    }

    // A pull on the list, as the refresh control reports it.
    static void pullDown(ArticleCommentViewController *screen)
    {
        screen->refreshControl()->beginRefreshing();
        emit screen->refreshControl()->valueChanged();
    }

    std::unique_ptr<WebScreenStage> m_stage;
};

PORTAL_TEST(ArticleCommentScreenTest)
#include "ArticleCommentScreenTest.moc"
