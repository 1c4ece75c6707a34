/*
 * Drives the subscription screens with simulated touches and checks what they show, what the
 * tables hold and what the portal was asked. A case fills the tables and sets the portal's answers
 * first, then builds a stage and pushes a screen, because the user's list starts synchronising as
 * soon as it is pushed. Rows are compared as short strings of column id and rank, so an expected
 * order reads at a glance. The tests of the lone swipe cell and of the column router need neither
 * a stage nor an answer from the portal.
 */
#include "AccountFixtures.h"
#include "DatabaseTest.h"
#include "Finger.h"
#include "PersonalStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "columns/ScreenMakers.h"
#include "personal/LoginDao.h"
#include "personal/MySubListDao.h"
#include "personal/MySubscribelistViewController.h"
#include "personal/MySubscriptionTableController.h"
#include "personal/SubClassCell.h"
#include "personal/SubClassDao.h"
#include "personal/SubClassViewController.h"
#include "personal/SubColumnCell.h"
#include "personal/SubColumnViewController.h"
#include "personal/SubListDao.h"
#include "personal/SubscribeService.h"
#include "personal/SubscribeViewController.h"
#include "personal/SubscriptionColumnRouter.h"
#include "personal/SwipeMenuCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "util/BaseDAO.h"
#include "util/FlagDao.h"
#include "widgets/TopView.h"

#include <QTest>

using namespace platform;

namespace {

// The first path is asked for the user's list, the second is posted to when a column is subscribed
// or cancelled. Tests count the requests on each one separately.
const QString screensMyListPath = QStringLiteral("/app/interfaces/mybookcateslist.do");
const QString screensSubscribePath = QStringLiteral("/app/interfaces/mybookcates.do");

// Type "2" with common type "1" is the pair the router test expects to open as an article list.
// That test overwrites both fields. The order is stored as text, as the entity keeps it.
SubListEntity screensColumn(const QString &id, const QString &classId, int order)
{
    SubListEntity entity;
    entity.resourceid = id;
    entity.resourcename = QStringLiteral("栏目") + id;
    entity.resourcetype = QStringLiteral("2");
    entity.commontype = QStringLiteral("1");
    entity.classid = classId;
    entity.orderid = QString::number(order);
    return entity;
}

// The catalogue cached under the flags the sample portal stamps, so that a synchronisation
// leaves it as it is.
void screensStoreCatalogue(const QList<SubClassEntity> &classes, const QList<SubListEntity> &columns)
{
    // QVERIFY returns only from the function it stands in, so a failed insert here is reported
    // while the calling test runs on.
    QVERIFY(FlagDao().doInsert(FlagEntity::of(FlagKind::SubscriptionDimensions, SubscribeService::classesResourceId, "kept")));
    QVERIFY(FlagDao().doInsert(FlagEntity::of(FlagKind::SubscriptionList, SubscribeService::catalogueResourceId, "kept")));
    for (const SubClassEntity &entity : classes)
        QVERIFY(SubClassDao().doInsert(entity));
    for (const SubListEntity &entity : columns)
        QVERIFY(SubListDao().doInsert(entity));
}

// The flag must stay the same word that screensStoreCatalogue inserts, since the match is what
// keeps the cached rows. The empty lists would otherwise stand for a portal without classes or
// columns.
const QByteArray screensKeptClasses = R"({"flag":"kept","classes":[]})";
const QByteArray screensKeptCatalogue = R"({"flag":"kept","resource":[]})";

// The portal answers the three synchronising requests: by default with the stored flags, and
// with the user's list.
void screensAnswerSynchronisation(SamplePortal &portal, const QVariantList &mine, const QByteArray &classes = screensKeptClasses,
                                  const QByteArray &catalogue = screensKeptCatalogue)
{
    // All three answers must be in place before the user's list is pushed, as its requests go out
    // together.
    AccountFixtures::answerWith(portal, QStringLiteral("/app/interfaces/bookcatesdimension.do"), classes);
    AccountFixtures::answerWith(portal, QStringLiteral("/app/interfaces/bookcateslist.do"), catalogue);
    AccountFixtures::answerWith(portal, screensMyListPath, RouteReply::json(QVariantMap{{"resource", mine}}).body);
}

// What a synchronisation leaves: each table's rows in the order its one merge wrote them, and the
// stamps by list, since each list's merge writes its own whenever its reply lands.
QStringList screensStored()
{
    // The literal in front of each row names its table, so a row that turned up in the wrong table
    // would not compare equal. A null value becomes an empty string and cannot be told from empty
    // text.
    QStringList rows;
    for (const char *query : {"SELECT 'SUBCLASS', * FROM SUBCLASS ORDER BY rowid", "SELECT 'SUBLIST', * FROM SUBLIST ORDER BY rowid",
                              "SELECT 'MYSUBLIST', * FROM MYSUBLIST ORDER BY rowid", "SELECT 'FLAGS', * FROM FLAGS ORDER BY type, resourcesid"}) {
        for (const BaseDAO::Row &row : BaseDAO().executeQuery(QString::fromLatin1(query))) {
            QStringList values;
            for (const QVariant &value : row)
                values.append(value.toString());
            rows.append(values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// Writes each row as id and rank, such as "c/1" for column c pinned with rank 1 and "a/0" for an
// unpinned one. A row without a rank, as the catalogue's rows are, gives "a/-".
QStringList screensNames(const QList<SubListEntity> &rows)
{
    QStringList list;
    for (const SubListEntity &row : rows)
        list.append(row.resourceid.value_or(QString()) + QLatin1Char('/') + row.topid.value_or(QStringLiteral("-")));
    return list;
}

// Compares the picture's content and not its name, because a button keeps no record of the file
// its image came from.
bool screensShows(const Button *button, const QString &image)
{
    return button->imageForState(Button::State::Normal).toImage() == Image::named(image).toImage();
}

} // namespace

// The catalogue and the user's list over the real tables and the sample portal.
class SubscriptionScreensTest : public DatabaseTest
{
    Q_OBJECT

private:
    // Built over the harness, so it has to be gone before the harness is taken down; cleanup()
    // sees to that.
    std::unique_ptr<PersonalStage> m_stage;

    // Every call builds a new stage and drops the one before, together with the reference handed
    // out for it. A test that needs the running stage again goes through m_stage.
    PersonalStage &stage()
    {
        m_stage = std::make_unique<PersonalStage>(*m_harness);
        return *m_stage;
    }

    // The user's list, signed in, synchronised with the portal listing the columns given.
    MySubscribelistViewController *openMyList(const QVariantList &mine, const QByteArray &classes = screensKeptClasses,
                                              const QByteArray &catalogue = screensKeptCatalogue)
    {
        // The login row comes first because the request for the list carries its loginid. Failures
        // return null, as QVERIFY cannot be used in a function that returns a value; the tests
        // verify the pointer instead.
        if (!LoginDao().doInsert({.loginid = QStringLiteral("u-9"), .name = QStringLiteral("绿水青山")}))
            return nullptr;
        screensAnswerSynchronisation(m_harness->portal(), mine, classes, catalogue);
        PersonalStage &personal = stage();
        if (!personal.ready())
            return nullptr;
        // The wait below relies on push() having started the synchronisation: with no queue yet,
        // its condition would hold at once and the test would read an unsynchronised list.
        auto *screen = new MySubscribelistViewController(m_makers);
        if (!personal.push(screen))
            return nullptr;
        // The queue goes just before the screen hears of the end and redraws.
        const bool ended = Touch::waitFor([screen] { return !screen->subscribeService()->queue(); }, 10000);
        // Null here means that the synchronisation had not ended within ten seconds.
        return ended ? screen : nullptr;
    }

    // Looks the cell up again on each call, so after a redraw or a change of order the caller gets
    // the cell now at that index. Null if the cell there is of another class.
    SwipeMenuCell *row(MySubscribelistViewController *screen, int index)
    {
        return qobject_cast<SwipeMenuCell *>(screen->mySublistTable()->tableView()->cellForRowAtIndexPath(IndexPath::forRow(index, 0)));
    }

    // Fifty points to the left lie past the −40 mark, so the distance would open the row even if
    // the swipe counted as slow. The wait covers the time the row needs to slide.
    static void openMenu(SwipeMenuCell *cell)
    {
        Touch::swipe(cell, QPoint(250, 35), QPoint(200, 35), 5);
        QTRY_VERIFY(!cell->isContextMenuHidden());
    }

private slots:
    // Qt Test runs this after each data row. The order matters: the stage stands on the harness
    // that the base class looks after. One test also calls it by hand, between its two runs.
    void cleanup()
    {
        m_stage.reset();
        DatabaseTest::cleanup();
    }

    // Without classes the pane lists every column by orderid; a class shows its own.
    void theCatalogueShowsTheColumnsOfTheChosenClass_data()
    {
        QTest::addColumn<bool>("classes");
        QTest::addColumn<QStringList>("first");
        // Orders are b 1, c 5 and a 9, which gives b, c, a. With classes the first one is chosen
        // from the start, so c, which belongs to class 2, drops out and b, a remain.
        QTest::newRow("no classes") << false << QStringList{"b/-", "c/-", "a/-"};
        QTest::newRow("two classes") << true << QStringList{"b/-", "a/-"};
    }

    void theCatalogueShowsTheColumnsOfTheChosenClass()
    {
        QFETCH(bool, classes);
        QFETCH(QStringList, first);
        // The fields are class id, name, order and colour.
        const QList<SubClassEntity> stored{{"1", "新闻资讯", "1", "#3168B7"}, {"2", "政务公开", "2", "#2E8B57"}};
        // The columns go in as 9, 1, 5, so a list that merely kept the order of insertion would
        // fail.
        screensStoreCatalogue(classes ? stored : QList<SubClassEntity>{}, {screensColumn("a", "1", 9), screensColumn("b", "1", 1), screensColumn("c", "2", 5)});
        PersonalStage &personal = stage();
        QVERIFY(personal.ready());
        auto *catalogue = new SubscribeViewController(m_makers);
        QVERIFY(personal.push(catalogue));
        QCOMPARE(catalogue->navigationBar()->titleLabel()->text(), QStringLiteral("订阅资源"));
        QCOMPARE(screensNames(catalogue->subColumnViewController()->dataArray()), first);
        QCOMPARE(catalogue->subClassViewController()->classTable()->numberOfRowsInSection(0), classes ? 2 : 0);
        // The pane starts 70 points from the left and reaches 320, below a bar of 64, down to 568.
        // The frame is the same with no classes: the pane does not widen into their place.
        QCOMPARE(catalogue->subColumnViewController()->view()->frame(), QRectF(70, 64, 250, 504));
        if (!classes)
            return;
        // The only column of this class is c. The data, the chosen index and the table's row count
        // are checked one by one, because the table could still show the old rows after the data
        // had changed.
        Touch::tap(ViewQuery::byText(catalogue->subClassViewController()->classTable(), QStringLiteral("政务公开")));
        QTRY_COMPARE(screensNames(catalogue->subColumnViewController()->dataArray()), QStringList{"c/-"});
        QCOMPARE(catalogue->subClassViewController()->index(), 1);
        QCOMPARE(catalogue->subColumnViewController()->subColumnTable()->numberOfRowsInSection(0), 1);
    }

    // The chosen class is white on its colour, or on nothing when the colour is not "#" and six
    // hexadecimal digits; the others grey on white.
    void theChosenClassShowsItsColour_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("background");
        // An alpha of 0 stands for "no colour" in this table; the test looks at the other parts of
        // the colour only when alpha is not 0.
        QTest::newRow("valid") << "#2E8B57" << QColor(0x2E, 0x8B, 0x57);
        QTest::newRow("a name") << "green" << QColor(0, 0, 0, 0);
        QTest::newRow("five digits") << "#2E8B5" << QColor(0, 0, 0, 0);
        QTest::newRow("seven digits") << "#2E8B57A" << QColor(0, 0, 0, 0);
    }

    void theChosenClassShowsItsColour()
    {
        QFETCH(QString, colour);
        QFETCH(QColor, background);
        // The colour under test goes to the first class, which is the chosen one without a tap.
        // The second class has a valid colour, so its white background shows that colours are left
        // unused until a class is chosen.
        screensStoreCatalogue({{"1", "新闻资讯", "1", colour}, {"2", "政务公开", "2", "#3168B7"}}, {screensColumn("a", "1", 1)});
        PersonalStage &personal = stage();
        QVERIFY(personal.ready());
        auto *catalogue = new SubscribeViewController(m_makers);
        QVERIFY(personal.push(catalogue));
        TableView *table = catalogue->subClassViewController()->classTable();
        auto *chosen = qobject_cast<SubClassCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        auto *other = qobject_cast<SubClassCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QVERIFY(chosen && other);
        // Alpha is compared by itself first, since two fully transparent colours may differ in
        // red, green and blue and still look the same.
        QCOMPARE(chosen->bottom()->backgroundColor().alpha(), background.alpha());
        if (background.alpha())
            QCOMPARE(chosen->bottom()->backgroundColor(), background);
        QCOMPARE(chosen->titleName()->textColor(), QColor(Qt::white));
        QCOMPARE(other->bottom()->backgroundColor(), QColor(Qt::white));
        QCOMPARE(other->titleName()->textColor(), QColor(0x80, 0x80, 0x80));
    }

    // The button subscribes or cancels on the portal; only its "success" changes MYSUBLIST, the
    // button and the message.
    void theButtonSubscribesAndCancels_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<bool>("done");
        // An empty refusal leaves the portal's own answer in place. The other two rows fail in
        // different ways: an answer that says "fail", and a connection that ends with no answer.
        QTest::newRow("success") << "" << QByteArray() << true;
        QTest::newRow("fail") << "" << QByteArray(R"({"result":"fail"})") << false;
        QTest::newRow("dropped") << "drop" << QByteArray() << false;
    }

    void theButtonSubscribesAndCancels()
    {
        QFETCH(QString, behaviour);
        QFETCH(QByteArray, refusal);
        QFETCH(bool, done);
        QVERIFY(LoginDao().doInsert({.loginid = QStringLiteral("u-8")}));
        // Column a starts unsubscribed and b subscribed, so one run covers both directions:
        // tapping row 0 adds, tapping row 1 cancels.
        screensStoreCatalogue({}, {screensColumn("a", "1", 1), screensColumn("b", "1", 2)});
        QVERIFY(MySubListDao().doInsert({QStringLiteral("b"), std::nullopt, QStringLiteral("5")}));
        if (!refusal.isEmpty())
            AccountFixtures::answerWith(m_harness->portal(), screensSubscribePath, refusal);
        m_harness->portal().setBehaviour(screensSubscribePath, RouteBehaviour::fromName(behaviour));
        PersonalStage &personal = stage();
        QVERIFY(personal.ready());
        auto *catalogue = new SubscribeViewController(m_makers);
        QVERIFY(personal.push(catalogue));
        SubColumnViewController *pane = catalogue->subColumnViewController();
        // Fetches the cell at each use, so the pictures checked at the end come from the cells
        // shown then and not from ones kept since before the taps.
        auto cell = [pane](int index) {
            return qobject_cast<SubColumnCell *>(pane->subColumnTable()->cellForRowAtIndexPath(IndexPath::forRow(index, 0)));
        };
        QVERIFY(screensShows(cell(0)->subButton(), QStringLiteral("subscribe_add.png")));
        QVERIFY(screensShows(cell(1)->subButton(), QStringLiteral("subscribe_cancel.png")));

        for (int index : {0, 1}) {
            // Counted before the tap, so that the second round does not take the first round's
            // request for its own.
            const qsizetype asked = m_harness->portal().posted(screensSubscribePath).size();
            Touch::tap(cell(index)->subButton());
            // A dropped connection may be tried once more by the network stack.
            QTRY_VERIFY(m_harness->portal().posted(screensSubscribePath).size() > asked);
            const PostedRequest posted = m_harness->portal().posted(screensSubscribePath).last();
            // Type "1" asks the portal to subscribe, "2" to cancel.
            QCOMPARE(posted.field("type"), index == 0 ? QStringLiteral("1") : QStringLiteral("2"));
            QCOMPARE(posted.field("loginid"), QStringLiteral("u-8"));
            QCOMPARE(posted.field("resourceid"), index == 0 ? QStringLiteral("a") : QStringLiteral("b"));
            const QString message = index == 0 ? QStringLiteral("添加订阅") : QStringLiteral("取消订阅");
            if (done) {
                QVERIFY(ShownMessages::waitFor(pane->view(), message, ShownMessages::Phase::Laid, 8000));
                // The newest message is the last in the list; it sits 20 points above or left of
                // centre by its offset, here along x.
                QCOMPARE(platform::ProgressHud::allHudsForView(pane->view()).last()->xOffset(), -20.0);
            } else {
                // A message that must not appear cannot be waited for, so the test gives the
                // failure 300 milliseconds to arrive and then looks.
                QTest::qWait(300);
                QVERIFY(ShownMessages::texts(pane->view()).isEmpty());
            }
        }
        MySubListDao dao;
        // findResource() is true when the table lacks the resource. After success a has been
        // stored, giving false, and b has been removed, giving true; after a failure both are the
        // other way round.
        QCOMPARE(dao.findResource(QStringLiteral("a")), !done);
        QCOMPARE(dao.findResource(QStringLiteral("b")), done);
        QVERIFY(screensShows(cell(0)->subButton(), done ? QStringLiteral("subscribe_cancel.png") : QStringLiteral("subscribe_add.png")));
        QVERIFY(screensShows(cell(1)->subButton(), done ? QStringLiteral("subscribe_add.png") : QStringLiteral("subscribe_cancel.png")));
        // After success a is the only subscription left, so the first title is a's. It needs a
        // time because the user's list sorts unpinned rows by it.
        if (done)
            QVERIFY(!dao.findTitles().first().oprtime.value_or(QString()).isEmpty());
    }

    // The cached list shows at once; after the synchronisation the portal's list shows too,
    // leaving out a subscription whose column the catalogue lacks.
    void theListShowsTheCacheThenTheSynchronisedList()
    {
        screensStoreCatalogue({}, {screensColumn("a", "1", 1), screensColumn("b", "1", 2), screensColumn("c", "1", 3)});
        QVERIFY(MySubListDao().doInsert({QStringLiteral("a"), std::nullopt, QStringLiteral("10")}));
        // Column x has the latest time, 40, and would come first if it were shown, so its absence
        // cannot be overlooked.
        MySubscribelistViewController *screen =
            openMyList({QVariantMap{{"resourceid", "c"}, {"oprtime", "30"}}, QVariantMap{{"resourceid", "x"}, {"oprtime", "40"}}});
        QVERIFY(screen);
        // The newest comes first: c with 30, then a with 10. The portal did not list a, yet it
        // stays, so the merge adds to the cached rows and does not replace them.
        QCOMPARE(screensNames(screen->mySublistData()), (QStringList{"c/0", "a/0"}));
        // The table reads its rows through a pointer to a list, checked apart from the screen's
        // own data so that the two cannot drift.
        QCOMPARE(screensNames(*screen->mySublistTable()->dataArray()), (QStringList{"c/0", "a/0"}));
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("我的订阅"));
        // value(0) gives an empty request when none was posted, so a missing request fails the
        // comparison and does not read past the end.
        QCOMPARE(m_harness->portal().posted(screensMyListPath).value(0).field("loginid"), QStringLiteral("u-9"));
        QCOMPARE(row(screen, 0)->titleName()->text(), QStringLiteral("栏目c"));
        QCOMPARE(row(screen, 0)->moreOptionsButton()->titleForState(Button::State::Normal), QStringLiteral("置顶"));
        QVERIFY(screen->moreButton()->isVisible());
    }

    // The list asks for the classes, the catalogue and the user's columns at once: whichever
    // reply lands last, the tables hold what the replies brought and the list shows the same.
    void theSynchronisationIsTheSameWhicheverReplyLandsLast_data()
    {
        QTest::addColumn<QString>("last");
        // Holding back the classes or the catalogue lets the user's columns land before the rows
        // they refer to are stored, which is the order most likely to lose something.
        QTest::newRow("the classes") << QStringLiteral("/app/interfaces/bookcatesdimension.do");
        QTest::newRow("the catalogue") << QStringLiteral("/app/interfaces/bookcateslist.do");
        QTest::newRow("the user's columns") << screensMyListPath;
    }

    void theSynchronisationIsTheSameWhicheverReplyLandsLast()
    {
        QFETCH(QString, last);
        // Nothing is cached in this test, so the flags "c1" and "l1" match no stored stamp and the
        // replies have to fill the tables.
        const QByteArray classes = R"({"flag":"c1","classes":[{"classid":"1","classname":"新闻","orderid":"1"},)"
                                   R"({"classid":"2","classname":"政策","orderid":"2"}]})";
        QVariantList columns;
        for (const auto &[id, classId] : {std::pair{"a", "1"}, std::pair{"b", "2"}, std::pair{"c", "1"}})
            columns.append(QVariantMap{{"resourceid", id}, {"resourcename", QStringLiteral("栏目") + id}, {"resourcetype", "2"},
                                       {"commontype", "1"}, {"orderid", "1"}, {"classid", classId}});
        const QByteArray catalogue = RouteReply::json(QVariantMap{{"flag", "l1"}, {"resource", columns}}).body;
        // The reply names c before a, but a has the later time, so the expected a, c can come only
        // from sorting.
        const QVariantList mine{QVariantMap{{"resourceid", "c"}, {"oprtime", "10"}}, QVariantMap{{"resourceid", "a"}, {"oprtime", "30"}}};

        // Indexed by the loop's bool: 0 holds the plain run, 1 the run with one reply held back.
        QStringList stored[2];
        QStringList shown[2];
        for (const bool held : {false, true}) {
            if (held) {
                // The second run needs empty tables and a fresh portal, or it would find the first
                // run's rows and stamps. The delay is set after init(), so that it applies to the
                // portal this run uses.
                cleanup();
                init();
                m_harness->portal().setBehaviour(last, RouteBehaviour::fromName(QStringLiteral("late"), 300));
            }
            MySubscribelistViewController *screen = openMyList(mine, classes, catalogue);
            QVERIFY(screen);
            stored[held] = screensStored();
            shown[held] = screensNames(screen->mySublistData());
        }
        // a has time 30 and c 10; b is in the catalogue but not subscribed. The plain run is
        // checked against fixed values first, since two equally wrong runs would still agree with
        // each other.
        QCOMPARE(shown[0], (QStringList{"a/0", "c/0"}));
        QCOMPARE(shown[1], shown[0]);
        QCOMPARE(stored[1], stored[0]);
    }

    // Pinning ranks the column above all others, one more than the highest rank; unpinning
    // returns it among the unpinned by time. Nothing goes to the portal.
    void pinningRanksAndUnpinningReturns()
    {
        // The times 30, 20 and 10 fix the starting order a, b, c, so later changes of order come
        // from pinning alone.
        screensStoreCatalogue({}, {screensColumn("a", "1", 1), screensColumn("b", "1", 2), screensColumn("c", "1", 3)});
        MySubscribelistViewController *screen = openMyList({QVariantMap{{"resourceid", "a"}, {"oprtime", "30"}},
                                                           QVariantMap{{"resourceid", "b"}, {"oprtime", "20"}},
                                                           QVariantMap{{"resourceid", "c"}, {"oprtime", "10"}}});
        QVERIFY(screen);
        QCOMPARE(screensNames(screen->mySublistData()), (QStringList{"a/0", "b/0", "c/0"}));
        // Remembered to show at the end that pinning has sent no request to the subscribe path.
        const int posted = m_harness->portal().posted(screensSubscribePath).size();

        // The more button pins an unpinned row and unpins a pinned one. The index is the row's
        // place at that moment, so the same number can mean another column after each choice.
        const auto choose = [&](int index) {
            SwipeMenuCell *cell = row(screen, index);
            openMenu(cell);
            Touch::tap(cell->moreOptionsButton());
        };
        // c goes from the last place to the first: the highest rank was 0, so it gets 1, and its
        // button now offers to cancel the pin.
        choose(2);
        QTRY_COMPARE(screensNames(screen->mySublistData()), (QStringList{"c/1", "a/0", "b/0"}));
        QCOMPARE(row(screen, 0)->moreOptionsButton()->titleForState(Button::State::Normal), QStringLiteral("取消"));
        // The third row is now b. It gets rank 2, one above c, and moves ahead of it.
        choose(2);
        QTRY_COMPARE(screensNames(screen->mySublistData()), (QStringList{"b/2", "c/1", "a/0"}));
        // The second row is c. Its rank returns to 0 and its time, 10, puts it below a with 30,
        // while b keeps rank 2.
        choose(1);
        QTRY_COMPARE(screensNames(screen->mySublistData()), (QStringList{"b/2", "a/0", "c/0"}));
        QCOMPARE(row(screen, 2)->moreOptionsButton()->titleForState(Button::State::Normal), QStringLiteral("置顶"));
        QTRY_VERIFY(row(screen, 2)->isContextMenuHidden());
        QCOMPARE(m_harness->portal().posted(screensSubscribePath).size(), posted);
    }

    // The row goes, sliding left, only once the portal has answered "success".
    void unsubscribingWaitsForSuccess_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("success") << QByteArray(R"({"result":"success"})") << true;
        QTest::newRow("fail") << QByteArray(R"({"result":"fail"})") << false;
    }

    void unsubscribingWaitsForSuccess()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, removed);
        screensStoreCatalogue({}, {screensColumn("a", "1", 1), screensColumn("b", "1", 2)});
        MySubscribelistViewController *screen =
            openMyList({QVariantMap{{"resourceid", "a"}, {"oprtime", "30"}}, QVariantMap{{"resourceid", "b"}, {"oprtime", "20"}}});
        QVERIFY(screen);
        AccountFixtures::answerWith(m_harness->portal(), screensSubscribePath, answer);
        // The delay of 300 milliseconds opens a gap between request and answer, in which the test
        // can see that the row is still there.
        m_harness->portal().setBehaviour(screensSubscribePath, RouteBehaviour::fromName(QStringLiteral("late"), 300));
        SwipeMenuCell *cell = row(screen, 0);
        openMenu(cell);
        Touch::tap(cell->deleteButton());
        // Checked without waiting: the tap on delete ends the editing state at once, before the
        // portal has answered.
        QVERIFY(!screen->mySublistTable()->isEditing());
        // Asked, not yet answered: the row stays.
        QTRY_COMPARE(m_harness->portal().posted(screensSubscribePath).size(), 1);
        QCOMPARE(screen->mySublistData().size(), 2);
        QCOMPARE(m_harness->portal().posted(screensSubscribePath).first().field("type"), QStringLiteral("2"));
        QCOMPARE(m_harness->portal().posted(screensSubscribePath).first().field("resourceid"), QStringLiteral("a"));
        if (removed) {
            // The data and the table's row count are waited for separately, as the row slides out
            // after its entry has gone.
            QTRY_COMPARE(screensNames(screen->mySublistData()), QStringList{"b/0"});
            QTRY_COMPARE(screen->mySublistTable()->tableView()->numberOfRowsInSection(0), 1);
        } else {
            // Well past the 300 milliseconds of delay, so the refusal has had time to arrive and
            // the row could have gone if it was going to.
            QTest::qWait(800);
            QCOMPARE(screen->mySublistData().size(), 2);
        }
        // True means that the table no longer has the column, so it matches "removed" directly.
        QCOMPARE(MySubListDao().findResource(QStringLiteral("a")), removed);
    }

    // A drag opens or closes the row by its distance and speed: a flick beyond 100 points a
    // second decides alone; slowly, the row must pass −40 (half the menu) to open and −24 (three
    // tenths) to close; the row never goes past −110. A reused row shows closed at once.
    void aDragOpensOrClosesTheRow_data()
    {
        QTest::addColumn<bool>("startOpen");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("slowly");
        QTest::addColumn<bool>("open");
        // This row and the next cover the same 30 points, short of the −40 mark. Only the speed
        // differs, so the flick opens the row and the slow drag lets it fall back.
        QTest::newRow("left flick") << false << -30 << 0 << false << true;
        QTest::newRow("slowly to -30") << false << -30 << 0 << true << false;
        QTest::newRow("slowly to -60") << false << -60 << 0 << true << true;
        // The finger travels 200 points but the row has to stop at −110.
        QTest::newRow("slowly beyond -110") << false << -200 << 0 << true << true;
        QTest::newRow("vertical") << false << -5 << -120 << true << false;
        // From −110, 30 points to the right reach only −80, far from the −24 mark, so it is the
        // speed that closes the row.
        QTest::newRow("right flick") << true << 30 << 0 << false << false;
        // −110 + 50 = −60, still left of −24, so the row opens again fully. In the next row −110 +
        // 100 = −10 has passed the mark and the row closes.
        QTest::newRow("open, slowly right to -60") << true << 50 << 0 << true << true;
        QTest::newRow("open, slowly past -24") << true << 100 << 0 << true << false;
    }

    void aDragOpensOrClosesTheRow()
    {
        QFETCH(bool, startOpen);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, slowly);
        QFETCH(bool, open);
        screensStoreCatalogue({}, {screensColumn("a", "1", 1), screensColumn("b", "1", 2)});
        MySubscribelistViewController *screen =
            openMyList({QVariantMap{{"resourceid", "a"}, {"oprtime", "30"}}, QVariantMap{{"resourceid", "b"}, {"oprtime", "20"}}});
        QVERIFY(screen);
        SwipeMenuCell *cell = row(screen, 1);
        // Two buttons of 40 points each. The marks are shares of this width: half is 40, three
        // tenths are 24.
        QCOMPARE(cell->contextMenuWidth(), 80.0);
        if (startOpen)
            openMenu(cell);
        // The content's x tells the row's state: 0 when closed, −110 when open.
        const auto place = [cell] { return cell->actualContentView()->frame().x(); };
        double leftmost = place();
        const QPoint from(200, 35);
        if (slowly) {
            Finger::press(cell, from);
            const int steps = 25;
            for (int step = 1; step <= steps; ++step) {
                // Each move starts where the last one ended. Multiplying before dividing matters
                // because QPoint rounds to whole points: −30 / 25 rounds to −1, and 25 such steps
                // would end at −25, while −30 × 25 / 25 ends exactly at −30.
                Finger::moveTo(cell, from + QPoint(dx, dy) * (step - 1) / steps, from + QPoint(dx, dy) * step / steps, 1, 40);
                // Sampled after each move, because a row that went too far and sprang back would
                // look right at the end.
                leftmost = qMin(leftmost, place());
            }
            Finger::lift(cell, from + QPoint(dx, dy), 120);
        } else {
            Touch::swipe(cell, from, from + QPoint(dx, dy), 4);
        }
        // The row settles after the finger has lifted, so both its place and its menu are waited
        // for.
        QTRY_COMPARE(place(), open ? -110.0 : 0.0);
        QTRY_COMPARE(cell->isContextMenuHidden(), !open);
        QVERIFY(leftmost >= -110);
        QCOMPARE(screen->mySublistTable()->isEditing(), open);
        if (open) {
            // The checks that follow do not wait: a cell about to show another column must not be
            // seen sliding shut, and the table must stop counting as edited.
            cell->prepareForReuse();
            QCOMPARE(place(), 0.0);
            QVERIFY(cell->isContextMenuHidden());
            QVERIFY(!screen->mySublistTable()->isEditing());
        }
    }

    // Without editable there is no delete button: the menu is the more button alone.
    void aRowThatCannotBeDeletedHasTheMoreButtonOnly()
    {
        SwipeMenuCell cell(TableViewCell::Style::Default, QStringLiteral("Cell"));
        QVERIFY(cell.deleteButton());
        QCOMPARE(cell.deleteButton()->titleForState(Button::State::Normal), QStringLiteral("删除"));
        QCOMPARE(cell.moreOptionsButton()->titleForState(Button::State::Normal), QStringLiteral("置顶"));
        cell.setEditable(false);
        QVERIFY(!cell.deleteButton());
        QCOMPARE(cell.contextMenuWidth(), 40.0);
        // A title set while the button is absent must not bring the button back, but it is
        // remembered: once the cell is editable again the new button carries it.
        cell.setDeleteButtonTitle(QStringLiteral("移除"));
        QVERIFY(!cell.deleteButton());
        cell.setEditable(true);
        QCOMPARE(cell.deleteButton()->titleForState(Button::State::Normal), QStringLiteral("移除"));
        QCOMPARE(cell.contextMenuWidth(), 80.0);
    }

    // A refresh that fails says so and ends; coming back from the catalogue asks for the list
    // again and shows what was subscribed there.
    void theListIsAskedForAgain()
    {
        screensStoreCatalogue({}, {screensColumn("a", "1", 1), screensColumn("b", "1", 2)});
        MySubscribelistViewController *screen = openMyList({QVariantMap{{"resourceid", "a"}, {"oprtime", "30"}}});
        QVERIFY(screen);
        // Set only after openMyList has finished its first synchronisation, so that just the
        // refresh meets the dropped connection.
        m_harness->portal().setBehaviour(screensMyListPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        // Started by hand before the pull is handled, so that the later check sees a running
        // indicator stop and not one that never ran.
        screen->refreshControl()->beginRefreshing();
        screen->pullToRefresh();
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("网络原因,刷新失败"), ShownMessages::Phase::Laid, 8000));
        QTRY_VERIFY(!screen->refreshControl()->isRefreshing());
        // Without this the request made on coming back would be dropped too.
        m_harness->portal().clearBehaviours();

        Touch::tap(screen->moreButton());
        SubscribeViewController *catalogue = nullptr;
        // The assignment inside the condition is meant: each try casts the top screen again, and
        // the pointer stays set for the lines below once the catalogue is on top and visible.
        QTRY_VERIFY((catalogue = qobject_cast<SubscribeViewController *>(m_stage->top())) && catalogue->isOnScreen());
        // Row 1 is b, the column not yet subscribed.
        auto *cell = qobject_cast<SubColumnCell *>(
            catalogue->subColumnViewController()->subColumnTable()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        Touch::tap(cell->subButton());
        // The message comes only with the portal's "success", so going back after it cannot
        // overtake the subscription.
        QVERIFY(ShownMessages::waitFor(catalogue->subColumnViewController()->view(), QStringLiteral("添加订阅"), ShownMessages::Phase::Laid, 8000));
        // Taken just before going back, so the earlier synchronisation and the failed refresh do
        // not count; exactly one more request is expected.
        const qsizetype asked = m_harness->portal().posted(screensMyListPath).size();
        Touch::tap(catalogue->navigationBar()->leftButton());
        QTRY_COMPARE(m_harness->portal().posted(screensMyListPath).size(), asked + 1);
        // b comes first, as its new subscription is later than a's time of 30.
        QTRY_COMPARE(screensNames(screen->mySublistData()), (QStringList{"b/0", "a/0"}));
        QTRY_VERIFY(m_stage->top() == screen);
    }

    // The subscriptions' copy of the column router: the column router's table without the
    // letters hub.
    void theRouterOpensTheColumnByItsKind_data()
    {
        // What "detail" holds depends on the target: the page size for a card list, the style for
        // an article list, the address for a web page. It is empty for kinds where it is not
        // compared.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("commontype");
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<bool>("subColumns");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("detail");
        // Targets by their place in ColumnRoute; -1 none.
        QTest::newRow("group with sub-columns") << "1" << "" << "" << true << 0 << "";
        // A group opens only if it has sub-columns; without them there is no route at all.
        QTest::newRow("group without") << "1" << "" << "" << false << -1 << "";
        // Interaction type "4" is looked at before the group, so the page opens although
        // sub-columns exist.
        QTest::newRow("group, web page wins") << "1" << "" << "4" << true << 6 << "http://portal.example/page";
        QTest::newRow("card list") << "2" << "3" << "" << false << 1 << "2";
        // Interaction type "5" means weather for a column of type "3", as the next row shows, but
        // has no effect on a list of type "2".
        QTest::newRow("article list") << "2" << "1" << "5" << false << 2 << "2";
        QTest::newRow("weather") << "3" << "" << "5" << false << 3 << "";
        QTest::newRow("solicitation") << "3" << "" << "2" << false << 4 << "";
        QTest::newRow("questionnaire") << "3" << "" << "3" << false << 5 << "";
        QTest::newRow("report form") << "3" << "" << "6" << false << 8 << "";
        QTest::newRow("letters hub") << "3" << "" << "1" << false << -1 << "";
        // Type "1" of interaction has no target here, so the column is treated as the group it
        // also is.
        QTest::newRow("letters hub over a group") << "1" << "" << "1" << true << 0 << "";
        QTest::newRow("unknown") << "3" << "" << "9" << false << -1 << "";
    }

    void theRouterOpensTheColumnByItsKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, commontype);
        QFETCH(QString, hudongtype);
        QFETCH(bool, subColumns);
        QFETCH(int, target);
        QFETCH(QString, detail);
        SubListEntity entity = screensColumn(QStringLiteral("77"), QStringLiteral("1"), 1);
        entity.resourcetype = type;
        entity.commontype = commontype;
        entity.hudongtype = hudongtype;
        // The address and the banner are set for every row, so a route that picks a web page
        // merely because an address is present would fail.
        entity.hudongurl = QStringLiteral("http://portal.example/page");
        entity.bannerid = QStringLiteral("1001");
        // The callback says yes for "77" alone, so the router has to ask about the column's own id
        // to find the sub-columns.
        const std::optional<ColumnRoute> route = SubscriptionColumnRouter::route(entity, [subColumns](const QString &id) {
            return subColumns && id == QLatin1String("77");
        });
        // The number is the alternative's place in the ColumnRoute variant, so reordering its
        // alternatives means changing the table above.
        QCOMPARE(route ? int(route->index()) : -1, target);
        // get_if gives null for any other alternative, so each block runs only for its own kind.
        // Which kind it should be has already been settled by the index.
        if (const auto *card = route ? std::get_if<BaseCardListViewControllerArgs>(&*route) : nullptr) {
            QCOMPARE(card->pageSize, detail);
            QVERIFY(card->isNavgation);
            QCOMPARE(card->titleName, QStringLiteral("栏目77"));
        }
        if (const auto *list = route ? std::get_if<BaseTableDemoViewControllerArgs>(&*route) : nullptr) {
            QCOMPARE(list->tStyle, detail);
            QCOMPARE(list->bannerid, QStringLiteral("1001"));
        }
        if (const auto *web = route ? std::get_if<BaseWebViewViewControllerArgs>(&*route) : nullptr)
            QCOMPARE(web->urlString, detail);
        if (const auto *weather = route ? std::get_if<WeaterViewControllerArgs>(&*route) : nullptr)
            QCOMPARE(weather->resourceId, QStringLiteral("77"));
    }

private:
    // Handed to every screen the tests create. It lives as long as the test object, while
    // cleanup() drops the stage after each case.
    ScreenMakers m_makers;
};

// The class is declared in a source file and uses Q_OBJECT, so the output of moc has to be
// included here, after the class, for its slots to be found and run.
PORTAL_TEST(SubscriptionScreensTest)
#include "SubscriptionScreensTest.moc"
