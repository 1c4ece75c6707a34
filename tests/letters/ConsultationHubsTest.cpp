/*
 * Drives two hub screens, QWLMViewController and JBXXViewController, with simulated taps on a
 * LookupStage and checks what comes up. Data rows name the hub by a string, and open turns that
 * string into a hub, sets its title, marker and delegate, and pushes it over a plain root. Taps
 * then either reach the delegate, whose callbacks count into a shared ConsultationAsked, or change
 * the top screen, which the stage is asked to wait for. The stage and the counters are made anew
 * before each row, so no row sees another's taps.
 */
#include "LookupStage.h"
#include "TestRegistry.h"

#include "columns/ScreenMakers.h"
#include "letters/HubButton.h"
#include "letters/JBXXServiceViewController.h"
#include "letters/JBXXViewController.h"
#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMReplyViewController.h"
#include "letters/QWLMServiceViewController.h"
#include "letters/QWLMViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "widgets/TabView.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QTest>

using namespace platform;

namespace {

// The marker given to setIsFrom. A hub carrying exactly this text gets the home icon on the left,
// an extra button on the bar and swipes that open the menus; an empty or different marker gives
// the back icon and neither of the others.
const QString consultationSideMenu = QStringLiteral("侧边栏推出");

// What a hub's delegate was asked.
struct ConsultationAsked
{
    // Raised by the delegate's first callback, which the bar's left button runs. It stays 0 when
    // the hub was opened without a delegate.
    int back = 0;
    int right = 0;
};

// Gives the large buttons of either hub in table order, since the two classes are reached here
// through a base pointer.
QList<HubButton *> consultationButtonsOf(MinistryPageViewController *hub)
{
    if (auto *consultation = qobject_cast<QWLMViewController *>(hub))
        return consultation->buttons();
    // The second cast is not checked, so the hub must be one of these two classes; a third kind of
    // page would need its own branch above.
    return qobject_cast<JBXXViewController *>(hub)->buttons();
}

} // namespace

// The consultation and violation-report hubs: their bars by opener and delegate, their large
// buttons and the pages these push, and the violation hub's tabs.
class ConsultationHubsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;
    // Shared because the delegate's lambdas hold their own copies of the pointer: a hub still
    // alive after init has replaced the counters goes on writing to the old ones, not to freed
    // memory.
    std::shared_ptr<ConsultationAsked> m_asked;

    // The hub pushed over a plain root, so that popping it shows.
    MinistryPageViewController *open(const QString &kind, const QString &isFrom, bool withDelegate)
    {
        // The cast gives both arms of the conditional a common pointer type. Any kind other than
        // "consultation" yields the violation hub, so a misspelt kind in a data row is not
        // reported here.
        MinistryPageViewController *hub = kind == QLatin1String("consultation") ? static_cast<MinistryPageViewController *>(new QWLMViewController(m_makers))
                                                                                  : new JBXXViewController;
        // Title, marker and delegate are set before the push, so they are in place by the time the
        // push has the view loaded.
        hub->setResourcename(QStringLiteral("咨询建议"));
        hub->setIsFrom(isFrom);
        // The lambdas capture the counter pointer by value, not through this, and the last two
        // callbacks are left empty.
        if (withDelegate)
            hub->setDelegate({[asked = m_asked] { ++asked->back; }, [asked = m_asked] { ++asked->right; }, {}, {}});
        m_stage->show(new ViewController);
        m_stage->navigation->pushViewController(hub, false);
        // Lets the event loop run briefly, so that work queued by the push is done before a test
        // reads frames or taps.
        QTest::qWait(20);
        return hub;
    }

    JBXXViewController *openViolationHub() { return qobject_cast<JBXXViewController *>(open(QStringLiteral("violation"), consultationSideMenu, true)); }

    // Page is the class expected on top after the tap. The callers verify the returned pointer
    // before they use it, so a page that never comes fails the test there.
    template<typename Page>
    Page *tapAndWait(HubButton *button)
    {
        Touch::tap(button);
        return m_stage->waitForTop<Page>();
    }

private slots:
    void init()
    {
        // Runs before each data row. If the stage is not ready, QVERIFY returns from here and Qt
        // Test skips the row's test body, so m_asked is not used unset.
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
        m_asked = std::make_shared<ConsultationAsked>();
    }
    void cleanup() { m_stage.reset(); }

    // The marker alone settles the icon, the extra button and the swipes; the delegate alone
    // settles whether the left button pops. The last row shows the two apart: a foreign marker
    // with a delegate has the back icon, yet the hub stays.
    void barFollowsMarkerAndDelegate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("withDelegate");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<bool>("hasExtra");
        QTest::addColumn<bool>("pops");
        QTest::addColumn<bool>("swipesOpenMenus");
        for (const QString &kind : {QStringLiteral("consultation"), QStringLiteral("violation")}) {
            const QByteArray name = kind.toUtf8();
            QTest::addRow("%s, home menu, application delegate", name.constData())
                << kind << consultationSideMenu << true << "home_left_image.png" << true << false << true;
            QTest::addRow("%s, home menu, no delegate", name.constData())
                << kind << consultationSideMenu << false << "home_left_image.png" << true << true << true;
            QTest::addRow("%s, no marker, no delegate", name.constData()) << kind << QString() << false << "backButton.png" << false << true << false;
            QTest::addRow("%s, other marker, delegate", name.constData())
                << kind << QStringLiteral("别处") << true << "backButton.png" << false << false << false;
        }
    }

    void barFollowsMarkerAndDelegate()
    {
        QFETCH(QString, kind);
        QFETCH(QString, isFrom);
        QFETCH(bool, withDelegate);
        QFETCH(QString, leftImage);
        QFETCH(bool, hasExtra);
        QFETCH(bool, pops);
        QFETCH(bool, swipesOpenMenus);
        MinistryPageViewController *hub = open(kind, isFrom, withDelegate);
        QCOMPARE(hub->view()->backgroundColor(), QColor(232, 232, 232));
        TopView *bar = hub->navigationBar();
        QCOMPARE(bar->background()->backgroundColor(), QColor(49, 104, 183));
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("咨询建议"));
        QCOMPARE(bar->leftButton()->imageForState(Button::State::Normal).toImage(), Image::named(leftImage).toImage());
        QCOMPARE(bar->extraButton() != nullptr, hasExtra);
        QVERIFY(!bar->rightButton());
        QCOMPARE(hub->shouldDisplayLeftMenu(), swipesOpenMenus);
        QCOMPARE(hub->shouldDisplayRightMenu(), swipesOpenMenus);
        // The extra button is tried first because it leaves the hub on top. The left button may
        // pop the hub, after which neither the hub nor its bar should be used again.
        if (bar->extraButton()) {
            Touch::tap(bar->extraButton());
            QCOMPARE(m_asked->right, withDelegate ? 1 : 0);
            QCOMPARE(m_stage->top(), hub);
        }
        Touch::tap(bar->leftButton());
        // The top screen is read only once the window has come to rest, so a pop under way is not
        // mistaken for a hub that stayed.
        Touch::waitUntilStill(m_stage->window.get());
        // With a delegate the tap is handed on and the hub stays; without one the hub pops itself.
        // The pointer is only compared here, not followed, as the hub may be gone.
        QCOMPARE(m_stage->top() != hub, pops);
        QCOMPARE(m_asked->back, withDelegate ? 1 : 0);
    }

    // The y values step by 70, a 60-point button and a 10-point gap. The violation hub starts at
    // 114 instead of 74, 40 points lower, which is the height of its tabs.
    void buttonsAreLaidOutAsTheirTable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("tag");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRectF>("titleFrame");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QRectF>("subtitleFrame");
        // Both title frames are relative to the button. The subtitle starts 8 points below the
        // title: 10 + 17 + 8 = 35 here, and 10 + 40 + 8 = 58 in the rows with a tall title.
        const QRectF title(80, 10, 200, 17);
        const QRectF subtitle(80, 35, 200, 15);
        QTest::newRow("我要写信") << "consultation" << 0 << 100 << 74.0 << "zxjy_wyxx" << "我要写信" << title << "提出意见或建议" << subtitle;
        QTest::newRow("回复汇总") << "consultation" << 1 << 200 << 144.0 << "zxjy_hfhz" << "回复汇总" << title << "回复相关意见建议" << subtitle;
        // The subtitle ends at 58 + 15 = 73, 13 points below the 60-point button.
        QTest::newRow("来信须知, subtitle past the edge")
            << "consultation" << 2 << 300 << 214.0 << "zxjy_fwsm" << "来信须知" << QRectF(80, 10, 200, 40) << "说明服务" << QRectF(80, 58, 200, 15);
        QTest::newRow("土地违法举报") << "violation" << 0 << 100 << 114.0 << "jbxx_wyjb" << "土地违法举报" << title << "提出意见或建议" << subtitle;
        QTest::newRow("violation notice, narrow title")
            << "violation" << 1 << 200 << 184.0 << "jbxx_fwsm" << "来信须知" << QRectF(80, 10, 150, 40) << "说明服务" << QRectF(80, 58, 200, 15);
    }

    void buttonsAreLaidOutAsTheirTable()
    {
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(int, tag);
        QFETCH(double, y);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QRectF, titleFrame);
        QFETCH(QString, subtitle);
        QFETCH(QRectF, subtitleFrame);
        MinistryPageViewController *hub = open(kind, consultationSideMenu, true);
        HubButton *button = consultationButtonsOf(hub).at(index);
        QCOMPARE(button->tag(), tag);
        QCOMPARE(button->frame(), QRectF(10, y, 300, 60));
        QCOMPARE(button->backgroundColor(), QColor(Qt::white));
        // Checked before the comparison because two missing images would compare equal and let a
        // lost picture pass. The icon gets the same check below.
        QVERIFY(!button->backgroundImageForState(Button::State::Highlighted).isNull());
        QCOMPARE(button->backgroundImageForState(Button::State::Highlighted).toImage(), Image::named(QStringLiteral("qwlmd_btn_bg.png")).toImage());
        QCOMPARE(button->iconView()->frame(), QRectF(20, 10, 40, 40));
        QVERIFY(!Image::named(icon).isNull());
        QCOMPARE(button->iconView()->image().toImage(), Image::named(icon).toImage());
        for (Label *label : {button->titleLabel(), button->subtitleLabel()})
            QCOMPARE(label->textColor(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(button->titleLabel()->text(), title);
        // The labels lie over the button, the subtitle past its edge where the title is tall.
        QCOMPARE(button->titleLabel()->frame(), titleFrame.translated(10, y));
        // Title and button share a parent, so the label's frame is in the parent's coordinates and
        // the button does not cut it. For the first row (80, 10) becomes (90, 84).
        QCOMPARE(button->titleLabel()->parentWidget(), button->parentWidget());
        QCOMPARE(button->titleLabel()->font(), Font::systemFontOfSize(17));
        QCOMPARE(button->subtitleLabel()->text(), subtitle);
        QCOMPARE(button->subtitleLabel()->frame(), subtitleFrame.translated(10, y));
        QVERIFY(button->subtitleLabel()->isVisible());
        QCOMPARE(button->subtitleLabel()->font(), Font::systemFontOfSize(15));
    }

    // Each button pushes its page with the values the hub gives; the pages keep their own
    // titles where they have one.
    void consultationButtonsPushTheirPages()
    {
        auto *hub = qobject_cast<QWLMViewController *>(open(QStringLiteral("consultation"), consultationSideMenu, true));
        auto *write = tapAndWait<QWLMWriteSomeViewController>(hub->buttons().at(0));
        QVERIFY(write);
        QCOMPARE(write->resourcename(), QStringLiteral("我要写信"));
        QCOMPARE(write->resourceId(), QString());
        QCOMPARE(write->navigationBar()->titleLabel()->text(), QStringLiteral("我要写信"));
        // Going back uncovers the same hub object, so its buttons can be tapped again for the next
        // page.
        Touch::tap(write->navigationBar()->leftButton());
        QVERIFY(m_stage->waitForTop<QWLMViewController>());

        auto *reply = tapAndWait<QWLMReplyViewController>(hub->buttons().at(1));
        QVERIFY(reply);
        QCOMPARE(reply->resourcename(), QStringLiteral("回复汇总"));
        QCOMPARE(reply->navigationBar()->titleLabel()->text(), QStringLiteral("回复汇总"));
        Touch::tap(reply->navigationBar()->leftButton());
        QVERIFY(m_stage->waitForTop<QWLMViewController>());

        // A tap on the tall title reaches the button beneath.
        Touch::tap(hub->view(), hub->buttons().at(2)->titleLabel()->geometry().center());
        // The tap went to a point in the hub's view rather than to a button, so tapAndWait does
        // not fit and the wait stands by itself.
        auto *service = m_stage->waitForTop<QWLMServiceViewController>();
        QVERIFY(service);
        QCOMPARE(service->pageName(), QStringLiteral("about_wyjy"));
        QCOMPARE(service->navigationBar()->titleLabel()->text(), QStringLiteral("来信须知"));
    }

    // The pager's first tab change comes while the hub's view loads, before the buttons:
    // the land tab is blue and the report button keeps the title addBtn gave it.
    void firstTabIsActiveWhenTheHubOpens()
    {
        JBXXViewController *hub = openViolationHub();
        QCOMPARE(hub->dataArray(), (QStringList{QStringLiteral("土地违法"), QStringLiteral("矿产违法")}));
        QCOMPARE(hub->controller()->tabCount(), 2u);
        QList<TabView *> tabs = hub->controller()->tabs();
        // Two tabs of 160 points share a width of 320.
        QCOMPARE(tabs.at(0)->frame().width(), 160.0);
        QCOMPARE(tabs.at(0)->frame().height(), 40.0);
        QCOMPARE(ViewQuery::first<Label>(tabs.at(0))->textColor(), QColor(49, 104, 183));
        QCOMPARE(ViewQuery::first<Label>(tabs.at(0))->font(), Font::systemFontOfSize(16));
        QCOMPARE(hub->writeBig()->text(), QStringLiteral("土地违法举报"));
        QCOMPARE(hub->urlStr(), m_stage->url(QStringLiteral("/mail/land/index.do")));
        // Index 2 is one past the last tab, and the hub answers it with null.
        QVERIFY(!hub->viewForTabAtIndex(2));

        // A change before the buttons exist sets only the address.
        auto early = std::make_unique<JBXXViewController>();
        Label label;
        // The handler must cope with a null writeBig here. It still colours the label it is given,
        // and the address becomes the land page even though index 1 was picked.
        early->labelDidChangeTabToIndex(&label, 1);
        QVERIFY(!early->writeBig());
        QCOMPARE(label.textColor(), QColor(49, 104, 183));
        QCOMPARE(early->urlStr(), JBXXViewController::landPage());
    }

    // Picks are tab indexes tapped in order; the title expected is that of the last one. The
    // repeated pick shows that tapping the active tab again changes nothing.
    void tabsRetitleTheReportButton_data()
    {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("title");
        QTest::newRow("矿产违法") << QList<int>{1} << "矿产违法举报";
        QTest::newRow("矿产违法, then back to 土地违法") << QList<int>{1, 0} << "土地违法举报";
        QTest::newRow("矿产违法 twice") << QList<int>{1, 1} << "矿产违法举报";
    }

    void tabsRetitleTheReportButton()
    {
        QFETCH(QList<int>, picks);
        QFETCH(QString, title);
        JBXXViewController *hub = openViolationHub();
        // Each change sets the address anew.
        hub->setUrlStr(QStringLiteral("http://127.0.0.1:9/elsewhere"));
        QList<TabView *> tabs = hub->controller()->tabs();
        for (int pick : picks) {
            Touch::tap(tabs.at(pick));
            // Each switch must finish before the next tap, otherwise quick taps could leave the
            // title of an earlier pick.
            QTRY_COMPARE(hub->controller()->activeTabIndex(), unsigned(pick));
        }
        const int active = picks.last();
        QTRY_COMPARE(ViewQuery::first<Label>(tabs.at(active))->textColor(), QColor(49, 104, 183));
        // With two tabs, 1 - active is the other one: 1 gives 0 and 0 gives 1.
        QCOMPARE(ViewQuery::first<Label>(tabs.at(1 - active))->textColor(), QColor(Qt::black));
        QCOMPARE(hub->writeBig()->text(), title);
        // The same address is expected whichever tab is active, so picking {1} shows the mineral
        // title together with the land address.
        const QString land = m_stage->url(QStringLiteral("/mail/land/index.do"));
        QCOMPARE(hub->urlStr(), land);

        // The form takes the address current at the tap.
        auto *form = tapAndWait<JBXXWriteViewController>(hub->buttons().at(0));
        QVERIFY(form);
        QCOMPARE(form->urlStr(), land);
        QCOMPARE(form->resourcename(), QStringLiteral("违法举报"));
        QCOMPARE(form->navigationBar()->titleLabel()->text(), QStringLiteral("我要举报"));
        // Waiting for the form's post first gives the next check its meaning: an empty mineral
        // list proves nothing until a request has gone out.
        QVERIFY(m_stage->waitForPosts(QStringLiteral("/mail/land/index.do"), 1));
        QVERIFY(m_stage->posted(QStringLiteral("/mail/mineral/index.do")).isEmpty());
    }

    void noticeButtonOpensTheViolationNotice_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("土地违法") << 0;
        QTest::newRow("矿产违法") << 1;
    }

    // Either tab leads to the same notice page, so the expected values do not depend on the row.
    // For tab 0 the tap falls on the tab that is already active.
    void noticeButtonOpensTheViolationNotice()
    {
        QFETCH(int, tab);
        JBXXViewController *hub = openViolationHub();
        Touch::tap(hub->controller()->tabs().at(tab));
        QTRY_COMPARE(hub->controller()->activeTabIndex(), unsigned(tab));
        auto *notice = tapAndWait<JBXXServiceViewController>(hub->buttons().at(1));
        QVERIFY(notice);
        QCOMPARE(notice->pageName(), QStringLiteral("about_jbxx"));
        QCOMPARE(notice->resourcename(), QStringLiteral("来信须知"));
        QCOMPARE(notice->navigationBar()->titleLabel()->text(), QStringLiteral("来信须知"));
    }

private:
    // Passed to the constructor of each consultation hub that open makes. It belongs to the test
    // object, so it outlives the stage, which cleanup drops after each row.
    ScreenMakers m_makers;
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a source file needs
// its generated code compiled in the same place.
PORTAL_TEST(ConsultationHubsTest)
#include "ConsultationHubsTest.moc"
