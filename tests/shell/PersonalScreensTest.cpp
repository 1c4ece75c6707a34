/*
 * Drives the personal centre's screens in a launched client: both ways to sign in, the message
 * centre, and the settings. Each test launches the client, opens the user menu, sets off an entry
 * by a tap or a direct call, and looks at the top of the side menu controller's stack to see which
 * screen came. Screens open and close with a delay, so the tests poll with the QTRY macros instead
 * of checking once.
 */
#include "LaunchedAppTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/MessageViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/SettingViewController.h"
#include "personal/SuccessfulLoginView.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "shell/HomeMenuViewController.h"
#include "shell/RightViewController1.h"
#include "shell/UserMenuRouter.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

#include <QTest>

using namespace platform;

// The personal centre's screens as the user menu and the home menu open them in the client.
class PersonalScreensTest : public LaunchedAppTest
{
    Q_OBJECT

private slots:
    // The sign-in opened from the avatar reports to the menu, which then shows the user.
    void theSocialSignInReportsToTheUserMenu()
    {
        QVERIFY(m_client->launch());
        QVERIFY(m_client->openUserMenu());
        auto *menu = qobject_cast<RightViewController1 *>(m_client->sideMenu()->rightMenu());
        SideMenuController *navigation = m_client->sideMenu();
        // The depth before the push. The sign-in must add one screen to it, and the return to it
        // at the end shows that the sign-in closed by itself.
        const qsizetype below = navigation->viewControllers().size();
        menu->pushToLoginViewController();
        QTRY_VERIFY(qobject_cast<ThirdPartyLoginViewController *>(navigation->topViewController()));
        auto *signIn = qobject_cast<ThirdPartyLoginViewController *>(navigation->topViewController());
        QCOMPARE(navigation->viewControllers().size(), below + 1);
        // To be on top of the stack is not yet to be on screen, and the tap below needs the
        // latter.
        QTRY_VERIFY(signIn->isOnScreen());
        QCOMPARE(signIn->navigationBar()->titleLabel()->text(), QStringLiteral("登录"));

        // The button is found by its tag; the checks below expect share type 6 and a QQ user from
        // it.
        Touch::tap(ViewQuery::byTag(signIn->view(), 103));
        // The menu changes its table header once the sign-in has reported, which makes the header
        // the sign of success. This wait and the last one allow more than the macro's usual five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(menu->rightTableView()->tableHeaderView() == menu->successfulLoginView(), 10000);
        QCOMPARE(menu->shareType(), 6);
        QCOMPARE(menu->successfulLoginView()->userName()->text(), QStringLiteral("QQ读者"));
        QTRY_COMPARE_WITH_TIMEOUT(navigation->viewControllers().size(), below, 8000);
    }

    // The sign-in mode is a setting: "2" opens the phone login, which also reports to the menu.
    void thePhoneModeOpensThePhoneLogin()
    {
        // The mode is read at each call: the same function gives the default "1" here and "2" once
        // the setting is made. The setting comes before the launch, so the client runs with it
        // from the start.
        QCOMPARE(UserMenuRouter::signInMode(), QStringLiteral("1"));
        Settings::instance().setCommandLineValue(QStringLiteral("sign-in-mode"), QStringLiteral("2"));
        QCOMPARE(UserMenuRouter::signInMode(), QStringLiteral("2"));
        QVERIFY(m_client->launch());
        QVERIFY(m_client->openUserMenu());
        auto *menu = qobject_cast<RightViewController1 *>(m_client->sideMenu()->rightMenu());
        menu->actionSub();
        QTRY_VERIFY(qobject_cast<PhoneLoginViewController *>(m_client->sideMenu()->topViewController()));
    }

    void theMessageShortcutOpensTheMessageCentre()
    {
        QVERIFY(m_client->launch());
        QVERIFY(m_client->openUserMenu());
        auto *menu = qobject_cast<RightViewController1 *>(m_client->sideMenu()->rightMenu());
        Touch::tap(menu->loginHeadView()->msgBtn());
        QTRY_VERIFY(qobject_cast<MessageViewController *>(m_client->sideMenu()->topViewController()));
        auto *messages = qobject_cast<MessageViewController *>(m_client->sideMenu()->topViewController());
        QVERIFY(messages);
        // The list may be filled after the screen has opened, hence the wait.
        QTRY_VERIFY(!messages->meesageArray().isEmpty());
        Touch::tap(messages->navigationBar()->leftButton());
        // The popped screen may already be deleted, so only its address is compared and nothing is
        // called on it. The same goes for the settings screen in the next test.
        QTRY_VERIFY(m_client->sideMenu()->topViewController() != messages);
    }

    // From the user menu settings pop back; from the home menu they take the centre and their
    // back button opens the home menu again.
    void settingsGoBackToWhereTheyCameFrom()
    {
        QVERIFY(m_client->launch());
        QVERIFY(m_client->openUserMenu());
        auto *menu = qobject_cast<RightViewController1 *>(m_client->sideMenu()->rightMenu());
        Touch::tap(ViewQuery::byText(menu->rightTableView(), QStringLiteral("设置")));
        QTRY_VERIFY(qobject_cast<SettingViewController *>(m_client->sideMenu()->topViewController()));
        auto *pushed = qobject_cast<SettingViewController *>(m_client->sideMenu()->topViewController());
        QVERIFY(pushed);
        QTRY_VERIFY(pushed->isOnScreen());
        Touch::tap(pushed->navigationBar()->leftButton());
        QTRY_VERIFY(m_client->sideMenu()->topViewController() != pushed);

        auto *homeMenu = qobject_cast<HomeMenuViewController *>(m_client->sideMenu()->leftMenu());
        QVERIFY(homeMenu);
        // What the home menu's settings switch sends.
        emit homeMenu->routed(MenuRoute(SettingViewControllerArgs{.delegate = ScreenDelegate::Opener}));
        // The last check saw the pushed settings leave the top, so a settings screen found now is
        // the one just opened.
        QTRY_VERIFY(qobject_cast<SettingViewController *>(m_client->sideMenu()->topViewController()));
        auto *centre = qobject_cast<SettingViewController *>(m_client->sideMenu()->topViewController());
        QVERIFY(centre);
        // The nullopt stands for no menu open: the settings must lie uncovered before their back
        // button is tapped.
        QVERIFY(m_client->waitForMenu(std::nullopt));
        Touch::tap(centre->navigationBar()->leftButton());
        QVERIFY(m_client->waitForMenu(SideMenuController::Menu::Left));
        // Here the back button opens the left menu and pops nothing, so the settings are still the
        // top screen beneath it.
        QCOMPARE(m_client->sideMenu()->topViewController(), centre);
    }
};

PORTAL_TEST(PersonalScreensTest)
#include "PersonalScreensTest.moc"
