/*
 * Runs the picture-set screen in a test window against a sample portal and checks what it shows
 * for good replies, bad replies and user taps. Each test starts with a new stage from init(). The
 * screen is then reached by a direct push, through the item router or by tapping a list row. In
 * each case the screen posts its request by itself, and photoBrowser() stays null until a reply
 * with pictures has come, so the tests poll for it. Expected pictures are read from the portal's
 * own reply, so the sample data can change without breaking the comparisons.
 */
#include "Finger.h"
#include "PictureStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ScreenMakers.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/ItemRouter.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/CollectionDao.h"
#include "reading/FavouriteToggle.h"
#include "reading/kuTuViewController.h"
#include "shell/ReadingScreens.h"

#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// The same path serves to fix a reply, set a behaviour and look up what was posted. It must equal
// the one the screen posts to, or the waits on posted requests run out.
const QString picturesPath = QStringLiteral("/app/interfaces/pic.do");

} // namespace

// The picture-set screen against the sample portal's pic.do: the browser over the set's
// pictures with the set's favourite, the black screen for every reply without pictures, and
// every copy of the item router opening it for a picture-set item.
class PictureSetScreenTest : public QObject
{
    Q_OBJECT

private:
    // Made in init() and dropped in cleanup(), so requests, routes and behaviours of one data row
    // do not reach the next.
    std::unique_ptr<PictureStage> m_stage;

    // Gives the screen its record before the push, so that it is there when the request is built.
    // The push is not animated. The navigation controller takes the screen over, and the returned
    // pointer dangles once the screen has been popped and deleted.
    kuTuViewController *push(const TitleEntity &record)
    {
        auto *screen = new kuTuViewController;
        screen->setTitleEntity(record);
        m_stage->root->pushViewController(screen, false);
        return screen;
    }

    // The pictures the portal has for the set, as it answers them.
    QJsonArray portalPictures(const QString &id)
    {
        // Asks the portal object directly instead of sending a request. The first test counts
        // exactly one posted request after calling this, so a direct question must not appear in
        // that log. A body that does not parse, or one without "pics", ends as an empty array.
        return QJsonDocument::fromJson(m_stage->harness.portal().replyFor({.path = picturesPath, .fields = {{"titleid", id}}}).body)
            .object()
            .value(QStringLiteral("pics"))
            .toArray();
    }

private slots:
    // A failed check here keeps Qt Test from running the test function, so the tests can use the
    // stage without checking it again. The makers are filled before each test because the router
    // and the column list open their screens through them.
    void init()
    {
        m_stage = std::make_unique<PictureStage>();
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_makers);
    }

    void cleanup() { m_stage.reset(); }

    // Follows one set from its request to the first picture on show: the fields posted, the list
    // handed to the browser, then the layout and the counter.
    void theSetOpensInTheBrowserOnItsFirstPicture()
    {
        const TitleEntity set = PictureStage::pictureSet();
        const QJsonArray expected = portalPictures(set.strInfoId.value());
        // Guards the rest of the test: with an empty array no browser would open, and
        // expected.first() below would have nothing to return.
        QVERIFY(expected.size() >= 3);
        kuTuViewController *screen = push(set);
        QTRY_VERIFY(screen->photoBrowser());

        const QList<PostedRequest> posted = m_stage->harness.portal().posted(picturesPath);
        QCOMPARE(posted.size(), 1);
        // Compares the order of the fields as well as their names: the four common ones come
        // first, then the two that name the set.
        QCOMPARE(posted.first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid", "resourceid"}));
        QCOMPARE(posted.first().field(QStringLiteral("titleid")), QStringLiteral("101008"));
        QCOMPARE(posted.first().field(QStringLiteral("resourceid")), QStringLiteral("101"));

        BasePhotoBrowserViewController *browser = screen->photoBrowser();
        QCOMPARE(browser->index(), 0);
        QCOMPARE(browser->titleEntity(), std::optional(set));
        // The browser must hold the same pictures in the same order as the screen, so checking one
        // list against the portal covers both.
        QCOMPARE(browser->dataList(), screen->kutuArray());
        QCOMPARE(browser->dataList().size(), expected.size());
        const QJsonObject first = expected.first().toObject();
        const PhotoEntity photo = browser->dataList().first();
        QCOMPARE(photo.strTitle, first.value(QStringLiteral("titletext")).toString());
        QCOMPARE(photo.strDetail, first.value(QStringLiteral("titlesubtext")).toString());
        QCOMPARE(photo.strUrl, first.value(QStringLiteral("picurl")).toString());
        // The picture carries the id of its set, the same id that was posted as titleid.
        QCOMPARE(photo.strTitleId, QStringLiteral("101008"));
        // Both values are optional; value_or turns an absent one into an empty string, so absent
        // and empty fail alike.
        QVERIFY(!photo.strTime.value_or(QString()).isEmpty());
        QVERIFY(!photo.strFrom.value_or(QString()).isEmpty());

        // It covers the screen, the set's own top bar included; back, save and favourite serve.
        QCOMPARE(browser->view()->frame(), QRectF(0, 0, 320, 568));
        QVERIFY(browser->navigationBar()->extraButton());
        // The picture loads after the browser opens. Waiting for it here also means the screenshot
        // below shows the picture.
        QTRY_VERIFY(browser->browser()->isPageLoaded(0));
        // The counter is one-based while index() is zero-based: index 0 of N pictures reads "1/N".
        QCOMPARE(ViewQuery::textOf(ViewQuery::byTag(browser->captionView(), BasePhotoBrowserViewController::counterTag)),
                 QStringLiteral("1/%1").arg(expected.size()));
        m_stage->screenshot(QStringLiteral("picture-set.png"));
    }

    // Only a reply with pictures opens the browser; the rest leave the black screen with its
    // back button and no message.
    void everyReplyWithoutPicturesLeavesTheBlackScreen_data()
    {
        // Each row fills one of the two columns: a named behaviour with the portal's usual route,
        // or a reply body that replaces that route.
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("reply"); // set instead of the portal's, when not empty

        QTest::newRow("errorCode") << "errorCode" << "";
        QTest::newRow("broken JSON") << "brokenJson" << "";
        QTest::newRow("server error") << "http500" << "";
        QTest::newRow("dropped") << "drop" << "";
        // This row and the two after it are answered with status 200 and valid JSON, so what keeps
        // the browser shut is the content. The last one does hold a picture, but at the top level
        // instead of under "pics".
        QTest::newRow("empty pics") << "" << "{\"pics\": []}";
        QTest::newRow("no pics") << "" << "{\"count\": 0}";
        QTest::newRow("an array") << "" << "[{\"picurl\": \"/pictures/source/city.jpg\"}]";
    }

    void everyReplyWithoutPicturesLeavesTheBlackScreen()
    {
        QFETCH(QString, behaviour);
        QFETCH(QString, reply);
        if (!reply.isEmpty()) {
            // The body is captured by copy because the route belongs to the stage, which lives on
            // until cleanup(), after this function's locals are gone.
            m_stage->harness.portal().addRoute(picturesPath, [reply](const PostedRequest &) {
                return RouteReply{200, reply.toUtf8(), "application/json;charset=UTF-8"};
            });
        }
        // Must be in place before the push, since the screen sends its request without further
        // prompting.
        m_stage->harness.portal().setBehaviour(picturesPath, RouteBehaviour::fromName(behaviour));
        kuTuViewController *screen = push(PictureStage::pictureSet());
        // The transport may try a dropped connection once more.
        QTRY_VERIFY(!m_stage->harness.portal().posted(picturesPath).isEmpty());
        // A logged request does not mean that its reply has been handled. That something does not
        // appear cannot be polled for, so the test gives the screen half a second to do wrong.
        QTest::qWait(500);

        QVERIFY(!screen->photoBrowser());
        QVERIFY(screen->kutuArray().isEmpty());
        QCOMPARE(screen->view()->backgroundColor(), QColor(Qt::black));
        QVERIFY(screen->topView()->leftButton()->isVisibleTo(m_stage->window.get()));
        QVERIFY(!screen->topView()->rightButton());
        QVERIFY(!screen->topView()->extraButton());
        QVERIFY(ShownMessages::texts(screen->view()).isEmpty());
        QVERIFY(!ViewQuery::first<AlertView>(m_stage->window.get(), false));

        // The back button must still work without a browser: the stack goes from two screens to
        // the root alone.
        Touch::tap(screen->topView()->leftButton());
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 1);
    }

    // The browser's back button pops the set; its favourite keeps the set's record.
    void theBrowsersButtonsServeTheSet()
    {
        const TitleEntity set = PictureStage::pictureSet(QStringLiteral("102001"));
        kuTuViewController *screen = push(set);
        QTRY_VERIFY(screen->photoBrowser());
        BasePhotoNavigationBar *bar = screen->photoBrowser()->navigationBar();

        ScrollView *pages = screen->photoBrowser()->browser()->pagingScrollView();
        // Drags 240 pixels to the left, from x = 280 to x = 40, which turns from picture 0 to
        // picture 1.
        Finger::drag(pages, QPoint(280, 250), QPoint(40, 250), 12, 16);
        QTRY_COMPARE(screen->photoBrowser()->index(), 1);
        // Tapped while the second picture is showing, so the checks below prove that the set's
        // record is stored and not something taken from the current picture.
        Touch::tap(bar->extraButton());
        QTRY_VERIFY(FavouriteToggle::isSaved(set));
        const QList<TitleEntity> stored = CollectionDao().findTitles({}, 1, 20);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().strInfoId, set.strInfoId);
        QCOMPARE(stored.first().strInfoTitle, set.strInfoTitle);
        QCOMPARE(stored.first().infoType, QStringLiteral("4"));

        // Becomes null when the screen is deleted, which tells a deleted screen from one that
        // merely left the stack. After the pop neither screen nor bar may be used.
        QPointer<kuTuViewController> guard(screen);
        Touch::tap(bar->leftButton());
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 1);
        QTRY_VERIFY(!guard);
    }

    // Every copy of the item router opens a picture-set item on the set, with its record.
    void everyCopyOpensTheSet_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::newRow("list row") << "list";
        QTest::newRow("banner") << "banner";
        QTest::newRow("card list") << "cards";
        QTest::newRow("search") << "search";
        QTest::newRow("favourites") << "favourites";
        QTest::newRow("message centre") << "messages";
        QTest::newRow("push") << "push";
    }

    void everyCopyOpensTheSet()
    {
        QFETCH(QString, copy);
        // The keys must match the strings in the data table, because value() answers an unknown
        // key with a default-made Copy instead of failing.
        const QHash<QString, ItemRouter::Copy> copies{
            {QStringLiteral("list"), ItemRouter::infoList(QStringLiteral("http://portal/article"), QStringLiteral("要闻"))},
            {QStringLiteral("banner"), ItemRouter::banner(QStringLiteral("http://portal/article"), QStringLiteral("要闻"))},
            {QStringLiteral("cards"), ItemRouter::cardList(QStringLiteral("http://portal/article"))},
            {QStringLiteral("search"), ItemRouter::search()},
            {QStringLiteral("favourites"), ItemRouter::favourites(QString())},
            {QStringLiteral("messages"), ItemRouter::messageCentre()},
            {QStringLiteral("push"), ItemRouter::push()}};
        // Two sets with index 1: a router that ignored the index would open "101001", and the
        // comparison with items.at(1) would fail.
        const QList<TitleEntity> items{PictureStage::pictureSet(QStringLiteral("101001")), PictureStage::pictureSet()};
        const std::optional<ItemRoute> route = ItemRouter::route(copies.value(copy), items, 1);
        QVERIFY(route);
        // The cast gives null when the router opens another kind of screen. The test pushes
        // nothing itself, so open() has to put the screen on the stage's navigation.
        auto *screen = qobject_cast<kuTuViewController *>(ItemRouter::open(*route, m_makers));
        QVERIFY(screen);
        QCOMPARE(m_stage->root->topViewController(), screen);
        QCOMPARE(screen->titleEntity(), items.at(1));
        QTRY_VERIFY(screen->photoBrowser());
    }

    // A person taps the picture-set row of a column list the portal sends and pages through
    // the set.
    void aTappedListRowOpensTheSet()
    {
        auto *column = new BaseTableDemoViewController(m_makers);
        column->setResourceId(QStringLiteral("101"));
        column->setTitleName(QStringLiteral("要闻"));
        // Replaces the stage's own root controller in the window, so from here the test looks at
        // this local root and not at m_stage->root.
        auto *root = new SideMenuController(column);
        m_stage->window->setRootViewController(root);
        QTRY_VERIFY(column->infoTable()->tableDataList().size() >= 10);
        // Kept in a local list so that both iterators, and the index worked out from them, belong
        // to one container.
        const QList<TitleEntity> rows = column->infoTable()->tableDataList();
        const auto set = std::find_if(rows.cbegin(), rows.cend(), [](const TitleEntity &row) { return row.infoType == QStringLiteral("4"); });
        QVERIFY(set != rows.cend());

        TableView *table = column->infoTable()->tableView();
        // The distance from the start is the row number: a set found as the eighth record gives
        // row 7 of section 0.
        const QRectF row = table->rectForRowAtIndexPath(IndexPath::forRow(int(set - rows.cbegin()), 0));
        // Scrolled without animation, so that contentOffset() already has its final value when the
        // tap point is computed.
        table->scrollRectToVisible(row, false);
        // The row's rectangle is in content coordinates while the tap needs view coordinates. With
        // a row centre at y = 700 and an offset of 300, the tap lands at y = 400.
        Touch::tap(table, row.center().toPoint() - table->contentOffset().toPoint());
        QTRY_COMPARE(root->viewControllers().size(), 2);
        auto *screen = qobject_cast<kuTuViewController *>(root->topViewController());
        QVERIFY(screen);
        QCOMPARE(screen->titleEntity().strInfoId, set->strInfoId);
        QCOMPARE(screen->titleEntity().strInfoResourceId, QStringLiteral("101"));
        QTRY_VERIFY(screen->photoBrowser());
        Finger::drag(screen->photoBrowser()->browser()->pagingScrollView(), QPoint(280, 250), QPoint(40, 250), 12, 16);
        QTRY_COMPARE(ViewQuery::textOf(ViewQuery::byTag(screen->photoBrowser()->captionView(), BasePhotoBrowserViewController::counterTag)),
                     QStringLiteral("2/%1").arg(screen->kutuArray().size()));
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(PictureSetScreenTest)
#include "PictureSetScreenTest.moc"
