/*
 * Shows the lookup screens on a stage fed by the sample portal and checks how they are drawn. An
 * opener builds a controller and returns it with the condition that tells its content has come
 * and, where rows matter, with its list. shownOn asks for a ready stage, runs the opener, shows
 * the screen and polls the condition, in that order. The data functions only store openers beside
 * screen sizes; the test functions fetch one pair, show it and inspect the stage's window.
 */
#include "LookupStage.h"
#include "LayoutCheck.h"
#include "PhoneSizes.h"
#include "TestRegistry.h"

#include "lookups/BDRXViewController.h"
#include "lookups/GJJCXViewController.h"
#include "lookups/GJJZHViewController.h"
#include "lookups/GJJZHXXViewController.h"
#include "lookups/GRDKZHViewController.h"
#include "lookups/HMTCXViewController.h"
#include "lookups/HMTDetailViewController.h"
#include "lookups/KYQDJCXJGViewController.h"
#include "lookups/KYQDJViewController.h"
#include "lookups/SBGRCXViewController.h"
#include "lookups/SBZHViewController.h"
#include "lookups/TelephoneViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace platform;

namespace {

// A screen of the lookups opened with the sample portal's data: the screen, the condition
// under which its data shows, and the list whose rows are checked one by one.
struct LookupScreen
{
    // A plain pointer that is not deleted here: shownOn hands it to the stage. The closures below
    // may capture the same controller, so they can be called only while it lives.
    ViewController *screen = nullptr;
    std::function<bool()> shown;
    // Screens without a list of rows keep this default, so list() may give a null pointer; a test
    // that uses the list directly must take openers that set it.
    std::function<TableView *()> list = [] { return nullptr; };
};

using LookupOpener = std::function<LookupScreen(LookupStage &)>;

// The opener's screen shown on the stage, once its content has come; nothing when it did not.
std::optional<LookupScreen> shownOn(LookupStage &stage, const LookupOpener &open)
{
    // Openers ask the stage for addresses and sample data, so an unready stage ends the attempt
    // before one runs.
    if (!stage.ready())
        return std::nullopt;
    LookupScreen opened = open(stage);
    // Shown before the polling, as a condition such as hotlineGrid's visible cells depends on it.
    // A condition not met in time gives nullopt, which the tests report through QVERIFY(opened).
    stage.show(opened.screen);
    if (!Touch::waitFor(opened.shown, 15000))
        return std::nullopt;
    return opened;
}

// Takes the first entry of "accounts" in the named file, so an account page can be filled without
// a login. The list must not be empty, since first() needs an element.
QVariantMap firstAccount(LookupStage &stage, const char *file)
{
    const QVariantMap data = stage.harness.portal().data().json(QStringLiteral("lookups/") + QString::fromLatin1(file)).toMap();
    return data.value(QStringLiteral("accounts")).toList().first().toMap();
}

LookupScreen fundSummary(LookupStage &stage)
{
    auto *summary = new GJJZHViewController;
    summary->setGjjcxDic(firstAccount(stage, "fund.json"));
    summary->setAccoutNumber(QStringLiteral("000000200001"));
    return {summary, [] { return true; }};
}

// Serves both history screens, which here differ only in their address setter. The branch not
// chosen by if constexpr is not instantiated, so neither class needs the other's setter; a third
// type would land in the else branch and need setGrdkzhUrl.
template<typename History>
LookupScreen history(LookupStage &stage, const QString &path, const QString &id)
{
    auto *page = new History;
    if constexpr (std::is_same_v<History, GJJZHXXViewController>)
        page->setGjjzhxxUrl(stage.url(path));
    else
        page->setGrdkzhUrl(stage.url(path));
    page->setGjjzh(QStringLiteral("000000200001"));
    page->setGjjinfoId(id);
    // The eight entries and the table must both be there before the checks begin. The table is
    // asked for on each call, not captured once, because the condition allows for its coming
    // later.
    return {page, [page] { return page->infoArray().size() >= 8 && page->storyTable(); }, [page] { return page->storyTable(); }};
}

LookupScreen socialAccount(LookupStage &stage)
{
    auto *account = new SBZHViewController;
    account->setPersonalDict(firstAccount(stage, "social.json"));
    return {account, [] { return true; }};
}

// The grid is a collection view, not a table, so list stays at its default. Counting visible cells
// waits for the cells themselves, not just for their data.
LookupScreen hotlineGrid(LookupStage &stage)
{
    auto *grid = new HMTCXViewController(stage.url(QStringLiteral("/Interface/HMT/HMTCX.jsp")), QStringLiteral("1"), QStringLiteral("号码通"),
                                         stage.url(QStringLiteral("/Interface/HMT/HMTList.jsp")),
                                         stage.url(QStringLiteral("/Interface/HMT/HMTArtical.jsp")));
    return {grid, [grid] { return grid->collectionTable() && grid->collectionTable()->visibleCells().size() >= 8; }};
}

LookupScreen hotlineList(LookupStage &stage, const QString &itemId)
{
    auto *list = new TelephoneViewController(stage.url(QStringLiteral("/Interface/HMT/HMTList.jsp")), itemId, QStringLiteral("政务服务"),
                                             stage.url(QStringLiteral("/Interface/HMT/HMTArtical.jsp")));
    return {list, [list] { return list->dataListArray().size() >= 4; }, [list] { return list->telephoneTableView(); }};
}

// The row count must match exactly: a page that settles on fewer or more rows runs into the time
// limit and fails, where a lower bound would let extra rows pass.
LookupScreen hotlineDetail(LookupStage &stage, const QString &telephoneid, int rows)
{
    auto *detail = new HMTDetailViewController(telephoneid, stage.url(QStringLiteral("/Interface/HMT/HMTArtical.jsp")),
                                               QStringLiteral("山河市政务服务中心"));
    return {detail, [detail, rows] { return detail->rowNumber() == rows; }, [detail] { return detail->detailTable(); }};
}

// The stage goes unused, as the page gets just a title and an origin. The condition holds at once;
// an opener whose page has to load first replaces it, as registrationLookup does.
template<typename Page>
LookupScreen ministryPage(LookupStage &, const QString &title)
{
    auto *page = new Page;
    page->setResourcename(title);
    page->setIsFrom(QStringLiteral("侧边栏推出"));
    return {page, [] { return true; }};
}

// The texts of an account page (one that names its source, "信息来源：") that it would cut with
// "…", as far as they show; none on other pages.
QStringList accountTextsCut(QWidget *window)
{
    // One label with the source caption, padded or not, marks the whole window as an account page;
    // without it the result is empty, whatever the labels show.
    const QList<Label *> labels = window->findChildren<Label *>();
    const bool accountPage = std::any_of(labels.cbegin(), labels.cend(), [](const Label *label) {
        return label->text().trimmed() == QStringLiteral("信息来源：");
    });
    // Labels hidden within the window are skipped. isVisibleTo asks relative to the window, so the
    // answer does not depend on the window itself being on display.
    QStringList cut;
    for (const Label *label : labels) {
        if (accountPage && label->isVisibleTo(window) && !label->showsWholeText())
            cut << label->text() + QStringLiteral(" is cut to ") + label->visibleLines().join(QString());
    }
    return cut;
}

// Swaps ministryPage's condition: the page counts as shown once its hud exists and has stopped
// showing, so the hud is not caught in the layout check. The static_cast holds because
// ministryPage has just created that very type.
LookupScreen registrationLookup(LookupStage &stage)
{
    LookupScreen opened = ministryPage<KYQDJViewController>(stage, QStringLiteral("矿权查询"));
    auto *page = static_cast<KYQDJViewController *>(opened.screen);
    opened.shown = [page] { return page->hud() && !page->hud()->isShowing(); };
    return opened;
}

} // namespace

// The lookup screens as a new user sees them with the sample data, on the small and the
// common screen: every text whole, nothing drawn over anything else.
class LookupLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void screensShowTheirTextsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<LookupOpener>("open");
        const QList<QPair<const char *, LookupOpener>> screens{
            {"fund login",
             [](LookupStage &stage) -> LookupScreen {
                 return {new GJJCXViewController(stage.url(QStringLiteral("/Interface/GJJCX/GJJCX.jsp")), QString(), QString(),
                                                 QStringLiteral("公积金查询")),
                         [] { return true; }};
             }},
            {"fund summary", fundSummary},
            {"fund history",
             [](LookupStage &stage) {
                 return history<GJJZHXXViewController>(stage, QStringLiteral("/Interface/GJJCX/GJJZH.jsp"), QStringLiteral("GJ2001"));
             }},
            {"loan account",
             [](LookupStage &stage) {
                 return history<GRDKZHViewController>(stage, QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp"), QStringLiteral("DK3001"));
             }},
            {"social-security login",
             [](LookupStage &stage) -> LookupScreen {
                 return {new SBGRCXViewController(stage.url(QStringLiteral("/Interface/SBCX/SBCX.jsp")), QStringLiteral("社保查询")),
                         [] { return true; }};
             }},
            {"social-security account", socialAccount},
            {"hotline grid", hotlineGrid},
            {"hotline list", [](LookupStage &stage) { return hotlineList(stage, QStringLiteral("1")); }},
            {"hotline detail, two numbers and a web address", [](LookupStage &stage) { return hotlineDetail(stage, QStringLiteral("T001"), 5); }},
            {"hotline detail, three numbers", [](LookupStage &stage) { return hotlineDetail(stage, QStringLiteral("T002"), 5); }},
            {"hotline detail, a long name and an empty number", [](LookupStage &stage) { return hotlineDetail(stage, QStringLiteral("T003"), 5); }},
            {"reporting hotline", [](LookupStage &stage) { return ministryPage<BDRXViewController>(stage, QStringLiteral("举报热线")); }},
            {"registration lookup", registrationLookup},
            {"registration result",
             [](LookupStage &) -> LookupScreen {
                 auto *result = new KYQDJCXJGViewController;
                 result->setKeyword(QStringLiteral("石门"));
                 return {result, [] { return true; }};
             }},
        };
        PhoneSizes::addScreenRows(screens);
    }

    void screensShowTheirTextsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(LookupOpener, open);
        LookupStage stage(size);
        const std::optional<LookupScreen> opened = shownOn(stage, open);
        QVERIFY(opened);
        // A screen still moving would be measured halfway, so the check waits for it to settle.
        QVERIFY(Touch::waitUntilStill(stage.window.get()));
        const QStringList found = LayoutCheck::findingsRowByRow(stage.window.get(), QString::fromLatin1(QTest::currentDataTag()), opened->list());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // The account pages would cut a longer source or value with "…"; the sample portal's
        // invented ones fit them.
        const QStringList cut = accountTextsCut(stage.window.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The account histories' rows are parted by lines from the window's left edge to its right.
    void historySeparatorsRunEdgeToEdge_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<LookupOpener>("open");
        const QList<QPair<const char *, LookupOpener>> screens{
            {"fund history",
             [](LookupStage &stage) {
                 return history<GJJZHXXViewController>(stage, QStringLiteral("/Interface/GJJCX/GJJZH.jsp"), QStringLiteral("GJ2001"));
             }},
            {"loan account",
             [](LookupStage &stage) {
                 return history<GRDKZHViewController>(stage, QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp"), QStringLiteral("DK3001"));
             }},
        };
        PhoneSizes::addScreenRows(screens);
    }

    void historySeparatorsRunEdgeToEdge()
    {
        QFETCH(QSize, size);
        QFETCH(LookupOpener, open);
        LookupStage stage(size);
        const std::optional<LookupScreen> opened = shownOn(stage, open);
        QVERIFY(opened);
        TableView *list = opened->list();
        const QList<TableViewCell *> rows = list->visibleCells();
        // Without a visible row the loop below would compare nothing and the test would pass.
        QVERIFY(!rows.isEmpty());
        for (TableViewCell *row : rows) {
            // Positions come from the grabbed picture, whose pixel size can differ from the row's
            // own on a scaled display. For a picture 320 wide and 88 high the samples are at x 0,
            // 160 and 319, with y 87.
            const QImage picture = row->grab().toImage();
            const int foot = picture.height() - 1;
            for (const int x : {0, picture.width() / 2, picture.width() - 1})
                QCOMPARE(picture.pixelColor(x, foot), list->separatorColor());
        }
    }
};

PORTAL_TEST(LookupLayoutTest)
#include "LookupLayoutTest.moc"
