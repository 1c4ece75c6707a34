/*
 * Closes each kind of screen while its request is under way and shows that the late answer does no
 * harm. A table gives, per screen, the route, a way to open it and make it ask, and a way to ask
 * the same route again without it. The case delays the route, opens the screen, waits for the
 * request to reach the portal and destroys the screen. It then sends the second request, whose
 * answer marks the time by which the first one's has passed too.
 */
#include "PictureStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ScreenMakers.h"
#include "columns/ScrollColumnService.h"
#include "columns/TitleDao.h"
#include "reading/BaseWeiboViewController.h"
#include "reading/PraiseDemoViewController.h"
#include "reading/PraiseService.h"
#include "reading/PraiseView.h"
#include "reading/QWLMDSearchViewController.h"
#include "reading/SearchService.h"
#include "reading/WeiBoService.h"
#include "reading/WeiboInfoTableViewController.h"
#include "shell/ReadingScreens.h"
#include "util/ServerAddresses.h"

#include "platform/ui/FireworksButton.h"
#include "platform/ui/SearchBar.h"

#include <QPointer>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Long enough for the screen to be destroyed before its answer comes, and short against the 10 s
// allowed for the second answer.
const int lateMs = 300;

// One screen whose request its owner takes along: the route it asks, how it is opened and made
// to ask, and a later request of the same route, sent with no screen behind it, whose answer
// comes after the closed screen's. That request is the owner's, which the case keeps: an answer
// later than the case's wait runs nothing.
struct ClosingScreen
{
    // Used both to delay the route and to count its requests, so it has to be the route that
    // openAndAsk and askAgain really ask.
    QString path;
    std::function<ViewController *(PictureStage &stage, const ScreenMakers &makers)> openAndAsk;
    // Success and failure both set answered, because the case needs to know when the answer came
    // and not what it said.
    std::function<void(QObject *owner, bool &answered)> askAgain;
};

const QHash<QString, ClosingScreen> &screens()
{
    static const QHash<QString, ClosingScreen> table{
        {QStringLiteral("the search"),
         {QStringLiteral("/app/interfaces/searchinfolist.do"),
          [](PictureStage &stage, const ScreenMakers &makers) -> ViewController * {
              auto *screen = new SearchViewController(makers);
              stage.root->pushViewController(screen, false);
              screen->localSearchBar()->setText(QStringLiteral("山河"));
              // Calls the search button's handler directly, with the text already in the bar, to
              // send the request.
              screen->searchBarSearchButtonClicked();
              return screen;
          },
          [](QObject *owner, bool &answered) {
              SearchService(owner).requestSearchSubmit(
                  {{QStringLiteral("keyword"), QStringLiteral("地质")}}, [&answered](const SearchReply &) { answered = true; },
                  [&answered](const Failure &) { answered = true; });
          }}},
        {QStringLiteral("the channel's search results"),
         {QStringLiteral("/app/interfaces/searchinfolist.do"),
          [](PictureStage &stage, const ScreenMakers &makers) -> ViewController * {
              auto *screen = new QWLMDSearchViewController(makers);
              // The keyword is set before the push, because this screen searches by itself once
              // opened, with no button pressed.
              screen->setKeyword(QStringLiteral("山河"));
              stage.root->pushViewController(screen, false);
              return screen;
          },
          [](QObject *owner, bool &answered) {
              SearchService(owner).requestSearchSubmit(
                  {{QStringLiteral("keyword"), QStringLiteral("地质")}}, [&answered](const SearchReply &) { answered = true; },
                  [&answered](const Failure &) { answered = true; });
          }}},
        {QStringLiteral("the micro-blog list"),
         {QStringLiteral("/app/interfaces/blog_c.do"),
          [](PictureStage &stage, const ScreenMakers &makers) -> ViewController * {
              // This list is not pushed. Its view is placed inside the root's top screen, so the
              // case later skips the pop and deletes the list directly. Column 901, type 1 and
              // count 20 are the values the case looks up in the store at the end.
              auto *list = new WeiboInfoTableViewController(makers, QRectF(0, 64, 320, 504), QStringLiteral("901"), QStringLiteral("1"),
                                                            QStringLiteral("20"), true, 2,
                                                            ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                            ServerAddresses::portalInterface(QStringLiteral("blog_c.do")), QString(), {},
                                                            stage.root);
              list->setWeiboTpye(QStringLiteral("1"));
              stage.root->topViewController()->view()->addSubview(list->view());
              return list;
          },
          [](QObject *owner, bool &answered) {
              // Another column's posts: the closed list's column stays as it was.
              WeiBoService(owner).requestWeiBoInterfaces({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("blog_c.do"))},
                                                          {QStringLiteral("resourceid"), QStringLiteral("902")},
                                                          {QStringLiteral("weibotpye"), QStringLiteral("3")}},
                                                         [&answered] { answered = true; }, [&answered](const Failure &) { answered = true; });
          }}},
        {QStringLiteral("the micro-blog circle"),
         {QStringLiteral("/app/interfaces/chancates.do"),
          [](PictureStage &stage, const ScreenMakers &makers) -> ViewController * {
              auto *circle = new BaseWeiboViewController(makers);
              stage.root->pushViewController(circle, false);
              circle->view();
              return circle;
          },
          [](QObject *owner, bool &answered) {
              ScrollColumnService(owner).requestScrollColumn({{QStringLiteral("channelid"), QStringLiteral("8")}},
                                                             [&answered](const QString &) { answered = true; },
                                                             [&answered](const Failure &) { answered = true; });
          }}},
        {QStringLiteral("the praise demo"),
         {QStringLiteral("/app/interfaces/goodadd.do"),
          [](PictureStage &stage, const ScreenMakers &) -> ViewController * {
              auto *demo = new PraiseDemoViewController;
              stage.root->pushViewController(demo, false);
              auto *praise = ViewQuery::first<PraiseView>(demo->view(), false);
              // The tap goes to the window, so the button's centre is mapped from the button's own
              // coordinates to the window's.
              Touch::tap(stage.window.get(), praise->fireWorkButton()->mapTo(stage.window.get(), praise->fireWorkButton()->rect().center()));
              return demo;
          },
          [](QObject *owner, bool &answered) {
              PraiseService(owner).requestPraise({{QStringLiteral("titleid"), QStringLiteral("10099")}, {QStringLiteral("type"), QStringLiteral("1")}},
                                                 [&answered](const PraiseReply &) { answered = true; },
                                                 [&answered](const Failure &) { answered = true; });
          }}},
    };
    return table;
}

} // namespace

// A screen closed while its request runs: the answer that comes later finds nothing to run on,
// and nothing breaks.
class ClosedScreenTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PictureStage> m_stage;

private slots:
    void init()
    {
        m_stage = std::make_unique<PictureStage>();
        QVERIFY(m_stage->ready());
        // Fills the makers before any row opens a screen, as the table's functions hand them on to
        // most of the screens.
        ReadingScreens::handTo(m_makers);
    }

    void cleanup() { m_stage.reset(); }

    void anAnswerAfterTheScreenClosedRunsNothing_data()
    {
        QTest::addColumn<QString>("screen");
        QStringList names = screens().keys();
        // A hash gives its keys in no dependable order; sorting keeps the rows in the same order
        // on every run.
        names.sort();
        for (const QString &name : std::as_const(names))
            QTest::newRow(qPrintable(name)) << name;
    }

    void anAnswerAfterTheScreenClosedRunsNothing()
    {
        QFETCH(QString, screen);
        // Indexing the const hash returns a copy, which this reference keeps alive until the end
        // of the case.
        const ClosingScreen &closing = screens()[screen];
        m_stage->harness.portal().setBehaviour(closing.path, RouteBehaviour::fromName(QStringLiteral("late"), lateMs));
        // The pointer clears itself when the screen is destroyed, whoever destroys it, and the
        // steps below build on that.
        QPointer<ViewController> opened = closing.openAndAsk(*m_stage, m_makers);
        // Closing the screen before its request has reached the portal would test nothing, so the
        // case waits for the record first.
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(closing.path).isEmpty(); }));
        // Taken as a base rather than assumed to be 1, so the check at the end does not depend on
        // how often a screen asks while opening.
        const qsizetype asked = m_stage->harness.portal().posted(closing.path).size();

        if (m_stage->root->topViewController() == opened)
            m_stage->root->popViewController(false);
        // If the pop has already destroyed the screen, the pointer is null and the delete does
        // nothing; otherwise the screen ends here, with its answer still to come.
        delete opened.data();
        QVERIFY(!opened);

        // Declared before owner, so it is destroyed after it: a request that ends with its owner
        // can no longer write to a flag that is gone.
        bool answered = false;
        QObject owner;
        // Sent later and delayed by the same 300 ms, so by the time it is answered the closed
        // screen's answer is due as well.
        closing.askAgain(&owner, answered);
        QVERIFY(Touch::waitFor([&] { return answered; }, 10000));
        // The closed screen asked nothing more, and stored nothing of its answer.
        QCOMPARE(m_stage->harness.portal().posted(closing.path).size(), asked + 1);
        // Matters for the micro-blog list, which asked for column 901. The second request used
        // column 902, so a post found under 901 could only come from the closed list's answer.
        QVERIFY(TitleDao().findByResId({{QStringLiteral("dbResIds"), QStringLiteral("901")}}, QStringLiteral("1"), QStringLiteral("20")).isEmpty());
        // Just the root remains, whether the screen was pushed and popped or never pushed at all.
        QCOMPARE(m_stage->root->viewControllers().size(), 1);
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(ClosedScreenTest)
#include "ClosedScreenTest.moc"
