#include "LaunchedAppTest.h"
#include "RouteText.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/SuccessfulLoginView.h"
#include "shell/RightViewController1.h"
#include "platform/core/AppHome.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareType.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "widgets/TopView.h"

#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace platform;

namespace {

LoginEntity weiboUser()
{
    LoginEntity user;
    user.loginid = QStringLiteral("wb-20071");
    user.password = QString();
    user.type = QStringLiteral("3");
    user.name = QStringLiteral("山河小编");
    user.headurl = QStringLiteral("http://127.0.0.1:1/none.png");
    return user;
}

// Makes the database itself refuse to delete the login record, as a locked or damaged file would.
bool refuseSignOut()
{
    sqlite3 *db = nullptr;
    const QByteArray path = (AppHome::root() + QStringLiteral("/Documents/portal.db")).toUtf8();
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK)
        return false;
    const int result = sqlite3_exec(db, "CREATE TRIGGER keep_login BEFORE DELETE ON THELOGIN BEGIN SELECT RAISE(ABORT, 'kept'); END;",
                                    nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return result == SQLITE_OK;
}

} // namespace

class UserMenuScreenTest : public LaunchedAppTest
{
    Q_OBJECT

private slots:
    void theHeaderFollowsTheStoredLoginAfterARelaunch_data()
    {
        QTest::addColumn<QString>("loginid");
        QTest::addColumn<bool>("signedIn");

        QTest::newRow("nobody") << QString() << false;
        QTest::newRow("blank login id") << QStringLiteral("  ") << false;
        QTest::newRow("signed in") << QStringLiteral("wb-20071") << true;
    }

    void theHeaderFollowsTheStoredLoginAfterARelaunch()
    {
        QFETCH(QString, loginid);
        QFETCH(bool, signedIn);
        QVERIFY(m_client->launch());
        if (!loginid.isNull()) {
            LoginEntity user = weiboUser();
            user.loginid = loginid;
            QVERIFY(LoginDao().doInsert(user));
        }

        QVERIFY(m_client->launch());
        RightViewController1 *menu = userMenu();
        QWidget *header = menu->rightTableView()->tableHeaderView();
        QCOMPARE(header == menu->successfulLoginView(), signedIn);
        QCOMPARE(header == menu->loginHeadView(), !signedIn);
        QCOMPARE(static_cast<View *>(header)->frame(), QRectF(0, 0, 320, 314));
        if (signedIn)
            QCOMPARE(menu->successfulLoginView()->userName()->text(), QStringLiteral("山河小编"));

        QVERIFY(m_client->openUserMenu());
        QStringList texts = ViewQuery::visibleTexts(menu->view());
        for (const QString &expected : {QStringLiteral("搜索"), QStringLiteral("订阅"), QStringLiteral("消息"), QStringLiteral("收藏"),
                                        QStringLiteral("反馈"), QStringLiteral("设置")})
            QVERIFY2(texts.contains(expected), qPrintable(texts.join(QLatin1Char(','))));
        QCOMPARE(texts.contains(QStringLiteral("山河小编")), signedIn);
    }

    void signingOutAfterARelaunchCancelsTheUsersPlatform()
    {
        QVERIFY(m_client->launch());
        QVERIFY(LoginDao().doInsert(weiboUser()));
        ShareClient &share = ShareClient::instance();
        // The application's client outlives the case: its answer goes to a share of its own.
        const auto authorised = std::make_shared<bool>(false);
        share.getUserInfo(ShareTypeSinaWeibo, [authorised](ResponseState state, const SocialUser &, const ShareError &) {
            *authorised = state == ResponseState::Success;
        });
        QTRY_VERIFY(*authorised);
        QVERIFY(share.hasAuthorized(ShareTypeSinaWeibo));

        QVERIFY(m_client->launch());
        RightViewController1 *menu = userMenu();
        QCOMPARE(menu->shareType(), 0);
        QVERIFY(m_client->openUserMenu());
        Touch::tap(menu->successfulLoginView(), QPoint(160, 120));

        QCOMPARE(menu->rightTableView()->tableHeaderView(), menu->loginHeadView());
        QVERIFY(!share.hasAuthorized(ShareTypeSinaWeibo));
        QCOMPARE(LoginDao().getLoginID(), QString());
        QTRY_COMPARE(ShownMessages::texts(menu->view()).value(0), QStringLiteral("注销登录"));
    }

    void aSignOutTheDatabaseRefusesKeepsTheUserSignedIn()
    {
        QVERIFY(m_client->launch());
        QVERIFY(LoginDao().doInsert(weiboUser()));
        QVERIFY(m_client->launch());
        RightViewController1 *menu = userMenu();
        QVERIFY(refuseSignOut());

        menu->loginOut();

        QCOMPARE(menu->rightTableView()->tableHeaderView(), menu->successfulLoginView());
        QCOMPARE(LoginDao().getLoginID(), QStringLiteral("wb-20071"));
        QTRY_COMPARE(ShownMessages::texts(menu->view()).value(0), QStringLiteral("注销失败"));
    }

    void aSignInShowsTheUser()
    {
        QVERIFY(m_client->launch());
        RightViewController1 *menu = userMenu();
        QCOMPARE(menu->rightTableView()->tableHeaderView(), menu->loginHeadView());

        QVERIFY(LoginDao().doInsert(weiboUser()));
        menu->loginSuccessful(ShareTypeSinaWeibo);

        QCOMPARE(menu->shareType(), int(ShareTypeSinaWeibo));
        QCOMPARE(menu->rightTableView()->tableHeaderView(), menu->successfulLoginView());
        QCOMPARE(menu->successfulLoginView()->userName()->text(), QStringLiteral("山河小编"));
    }

    void controlsRouteByTheSignInState_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("control");
        QTest::addColumn<UserMenuRoute>("route");

        const ScreenDelegate theMenu = ScreenDelegate::Opener;
        QTest::newRow("search") << false << "搜索" << UserMenuRoute(SearchViewControllerArgs{.type = "0"});
        QTest::newRow("subscriptions, signed out")
            << false << "订阅" << UserMenuRoute(ThirdPartyLoginViewControllerArgs{.titleName = QStringLiteral("订阅"), .delegate = theMenu});
        QTest::newRow("subscriptions, signed in") << true << "订阅" << UserMenuRoute(MySubscribelistViewControllerArgs{});
        QTest::newRow("messages") << false << "消息" << UserMenuRoute(MessageViewControllerArgs{});
        QTest::newRow("favourites") << true << "收藏" << UserMenuRoute(CollectionViewControllerArgs{});
        QTest::newRow("avatar, signed out") << false << "登录" << UserMenuRoute(ThirdPartyLoginViewControllerArgs{.delegate = theMenu});
        QTest::newRow("feedback row") << false << "反馈" << UserMenuRoute(BaseFeedbackViewControllerArgs{});
        QTest::newRow("settings row") << true << "设置" << UserMenuRoute(SettingViewControllerArgs{});
    }

    void controlsRouteByTheSignInState()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, control);
        QFETCH(UserMenuRoute, route);
        QVERIFY(m_client->launch());
        if (signedIn) {
            QVERIFY(LoginDao().doInsert(weiboUser()));
            QVERIFY(m_client->launch());
        }
        RightViewController1 *menu = userMenu();
        QVERIFY(m_client->openUserMenu());
        QSignalSpy routed(menu, &RightViewController1::routed);

        QWidget *target = ViewQuery::byText(menu->view(), control);
        QVERIFY(target);
        // Where a person's finger lands on the caption: shortcut captions let it through to
        // their button.
        Touch::tap(menu->view(), target->mapTo(menu->view(), target->rect().center()));

        QCOMPARE(routed.size(), 1);
        QCOMPARE(routed.first().first().value<UserMenuRoute>(), route);
    }

    void theMenuClosesBySwipeOrBackButton_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("closes");

        QTest::newRow("ratio 3") << QPoint(30, 10) << false;
        QTest::newRow("ratio 6") << QPoint(60, 10) << true;
        QTest::newRow("flat") << QPoint(40, 0) << true;
        QTest::newRow("leftward") << QPoint(-60, 0) << false;
    }

    void theMenuClosesBySwipeOrBackButton()
    {
        QFETCH(QPoint, move);
        QFETCH(bool, closes);
        QVERIFY(m_client->launch());
        RightViewController1 *menu = userMenu();
        QVERIFY(m_client->openUserMenu());

        // The menu's own swipe rule alone: the side menu's drag would also move an open menu.
        m_client->sideMenu()->setEnableSwipeGesture(false);
        const QPoint from(140, 450);
        Touch::swipe(menu->view(), from, from + move);
        if (closes) {
            QVERIFY(m_client->waitForMenu(std::nullopt));
            return;
        }
        QVERIFY(m_client->letTheMenuMove());
        QCOMPARE(m_client->sideMenu()->openMenuSide(), SideMenuController::Menu::Right);
        QCOMPARE(m_client->sideMenu()->menuProgress(), 1.0);
        Touch::tap(menu->navigationBar()->leftButton());
        QVERIFY(m_client->waitForMenu(std::nullopt));
    }

private:
    RightViewController1 *userMenu() const
    {
        auto *menu = qobject_cast<RightViewController1 *>(m_client->sideMenu()->rightMenu());
        menu->view();
        return menu;
    }
};

PORTAL_TEST(UserMenuScreenTest)
#include "UserMenuScreenTest.moc"
