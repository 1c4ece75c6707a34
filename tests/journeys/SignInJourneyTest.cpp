/*
 * Runs one long journey in which each stage starts from the state the previous one left. The
 * stored login id, the header of the user menu and the controller on top of the side menu are the
 * three places where progress is read. A stage taps, waits for the next controller by its type,
 * checks it and shoots the window. The helpers at the end of the class find the user menu, bring
 * up its signed-in header and wait for words in a web page.
 */
#include "JourneyAlbum.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestApi.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "personal/ClientVersionController.h"
#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/MessageViewController.h"
#include "personal/MoreTableViewCell.h"
#include "personal/PhoneCodeViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/PhoneRegisteredViewController.h"
#include "personal/SettingViewController.h"
#include "personal/SuccessfulLoginView.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "shell/RightViewController1.h"
#include "widgets/ToolBarView.h"
#include "widgets/TopView.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace platform;

// A person signs in with Sina Weibo from the user menu, is still signed in after a relaunch,
// signs out, registers and logs in with a phone number, reads a pushed message in the message
// centre, and clears the offline copies in the settings before reading the about page.
class SignInJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    // The stages can't be reordered freely: the message button sits on the signed-in header, the
    // message centre looks for the article pushed just before, and the settings need the offline
    // copies left by the articles read.
    void signIn()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        // Set before the launch, so the short interval is in place when the client starts.
        Settings::instance().setCommandLineValue(QStringLiteral("push-poll-interval"), QStringLiteral("100"));
        JourneyAlbum album(QStringLiteral("sign-in"));
        LaunchedApp client;
        QVERIFY(client.launch());
        // Both pointers belong to this launch and are fetched again after the relaunch below.
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();

        // The user menu, signed out; its avatar opens the sign-in.
        QVERIFY(client.openUserMenu());
        RightViewController1 *menu = userMenu(client);
        // The table has one header view for each state, so comparing the header's identity tells
        // signed out from signed in.
        QCOMPARE(menu->rightTableView()->tableHeaderView(), menu->loginHeadView());
        QVERIFY(album.shoot(window, QStringLiteral("user-menu-signed-out")));
        Touch::tap(ViewQuery::byText(menu->loginHeadView(), QStringLiteral("登录")));
        auto *signIn = waitForTop<ThirdPartyLoginViewController>(navigation);
        QVERIFY(signIn);
        QCOMPARE(signIn->navigationBar()->titleLabel()->text(), QStringLiteral("登录"));
        QVERIFY(album.shoot(window, QStringLiteral("sign-in")));

        // 新浪微博: signed in, the screen closes by itself and the menu shows the user.
        Touch::tap(ViewQuery::byTag(signIn->view(), 101));
        QVERIFY(ShownMessages::waitFor(signIn->view(), QStringLiteral("登录成功"), ShownMessages::Phase::FadedIn));
        QVERIFY(album.shoot(window, QStringLiteral("signed-in-message")));
        // Nothing is tapped here, because the screen has to close by itself. From now on signIn is
        // only compared, not dereferenced, since the controller may already be gone.
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() != signIn; }, 8000));
        // The id is read straight from the store, so this checks what was saved, apart from what
        // the menu shows.
        QCOMPARE(LoginDao().getLoginID(), QStringLiteral("2763194051"));
        QVERIFY(showSignedIn(client, QStringLiteral("山河小微")));
        QVERIFY(album.shoot(window, QStringLiteral("signed-in-header")));

        // A relaunch on the same app home: still signed in.
        QVERIFY(client.launch());
        // The old window and side menu went with the previous run; using them past this point
        // would look at the wrong client.
        window = client.app->window();
        navigation = client.sideMenu();
        QVERIFY(client.openUserMenu());
        QVERIFY(showSignedIn(client, QStringLiteral("山河小微")));
        QVERIFY(album.shoot(window, QStringLiteral("relaunched-signed-in")));

        // Sign-out: a tap on the signed-in header.
        menu = userMenu(client);
        // This tap lands on the avatar, while the shell journey taps the name; both have to sign
        // out.
        Touch::tap(menu->successfulLoginView()->heardImage());
        // Waits for the signed-out header before reading the store, where an empty id means that
        // no user is signed in.
        QVERIFY(Touch::waitFor([&] { return menu->rightTableView()->tableHeaderView() == menu->loginHeadView(); }));
        QCOMPARE(LoginDao().getLoginID(), QString());
        QVERIFY(album.shoot(window, QStringLiteral("signed-out")));

        // With the phone sign-in: register, then log in with the new account.
        Settings::instance().setCommandLineValue(QStringLiteral("sign-in-mode"), QStringLiteral("2"));
        // The mode was changed while the client is running, so it has to be read when the button
        // is tapped: the same 登录 button now leads to the phone login and not to the screen opened
        // earlier.
        Touch::tap(ViewQuery::byText(menu->loginHeadView(), QStringLiteral("登录")));
        auto *login = waitForTop<PhoneLoginViewController>(navigation);
        QVERIFY(login);
        QVERIFY(album.shoot(window, QStringLiteral("phone-login")));
        Touch::tap(ViewQuery::byText(login->view(), QStringLiteral("我要注册")));
        auto *code = waitForTop<PhoneCodeViewController>(navigation);
        QVERIFY(code);
        const QString phone = QStringLiteral("13900002222");
        // The tap comes first so that the field has the focus when the typing starts.
        Touch::tap(code->userIdTF());
        Touch::type(code->userIdTF(), phone);
        QVERIFY(album.shoot(window, QStringLiteral("phone-number")));
        Touch::tap(code->codeButton());
        auto *registration = waitForTop<PhoneRegisteredViewController>(navigation);
        QVERIFY(registration);
        // No real text message is read: the code comes from a test address of the portal, asked
        // for by phone number once the registration screen is open.
        const QByteArray sent = postTestApi(harness.portalUrl(), QStringLiteral("/__test__/sendcode"), {{"phone", phone}});
        const QString smsCode = QJsonDocument::fromJson(sent).object().value(QStringLiteral("code")).toString();
        // A reply that isn't JSON or has no code gives an empty string of size 0, so the failure
        // shows here and not later as a refused registration.
        QCOMPARE(smsCode.size(), 6);
        Touch::tap(registration->userIdTF());
        Touch::type(registration->userIdTF(), smsCode);
        Touch::tap(registration->passwordTF());
        Touch::type(registration->passwordTF(), QStringLiteral("shanhe2026"));
        QVERIFY(album.shoot(window, QStringLiteral("phone-registration")));
        Touch::tap(ViewQuery::byText(registration->view(), QStringLiteral("注 册")));
        QVERIFY(ShownMessages::waitFor(registration->view(), QStringLiteral("注册成功"), ShownMessages::Phase::FadedIn));
        QVERIFY(album.shoot(window, QStringLiteral("registered")));
        // The registration closes by itself and uncovers the same login controller that opened it,
        // not a new one. The login then goes ahead without another tap.
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == login; }, 8000));
        QVERIFY(ShownMessages::waitFor(login->view(), QStringLiteral("登录成功"), ShownMessages::Phase::FadedIn));
        // The test never types into this field, so the number must have been handed over by the
        // registration.
        QCOMPARE(login->userIdTF()->text(), phone);
        QVERIFY(album.shoot(window, QStringLiteral("phone-logged-in")));
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() != login; }, 8000));
        QCOMPARE(LoginDao().getLoginID(), phone);
        // The phone number is the login id, and the expected name ends in its last four digits:
        // 13900002222 gives 用户2222. Changing the number above means changing this name too.
        QVERIFY(showSignedIn(client, QStringLiteral("用户2222")));
        QVERIFY(album.shoot(window, QStringLiteral("phone-signed-in-header")));
        // The setting holds until it is changed, so the phone mode is ended here.
        Settings::instance().setCommandLineValue(QStringLiteral("sign-in-mode"), QStringLiteral("1"));

        // A pushed article opens; the message centre then lists it and opens it again.
        client.app->backToRightViewController();
        // showSignedIn left the user menu open, so the call above closes it. The same call opens
        // the menu when it is closed, as in the message centre step below.
        QVERIFY(client.waitForMenu(std::nullopt));
        const QString token = QString::fromLatin1(Application::sharedApplication().deviceToken().toHex());
        // Waits until the portal has recorded a registration, so that the push below is not posted
        // before the client has made itself known.
        QVERIFY(Touch::waitFor([&] { return !harness.portal().posted(QStringLiteral("/sdk/push/register")).isEmpty(); }));
        // The payload is a string that itself holds JSON, with the article id as the number 9001.
        postTestApi(harness.portalUrl(), QStringLiteral("/__test__/push"),
                    {{"token", token}, {"payload", QStringLiteral(R"({"id": 9001, "aps": {"alert": "全民爱地日", "badge": 1}})")}});
        auto *pushed = waitForTop<BaseAnotherArticleViewController>(navigation);
        QVERIFY(pushed);
        // The numeric id from the payload is kept as text. The field is optional, so the expected
        // value is wrapped to give QCOMPARE the same type on both sides.
        QCOMPARE(pushed->dataObject().strInfoId, std::optional<QString>(QStringLiteral("9001")));
        const QString pushedTitle = pushed->dataObject().strInfoTitle.value_or(QString());
        QVERIFY(pageShows(pushed->webView(), pushedTitle));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("pushed-article")));
        Touch::tap(pushed->toolBar()->backButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() != pushed; }));

        // The menu must have settled as closed before the next call, because that call would close
        // an open menu instead of opening it.
        QVERIFY(Touch::waitFor([&] { return client.waitForMenu(std::nullopt); }));
        client.app->backToRightViewController();
        QVERIFY(client.waitForMenu(SideMenuController::Menu::Right));
        Touch::tap(userMenu(client)->successfulLoginView()->msgBtn());
        auto *messages = waitForTop<MessageViewController>(navigation);
        QVERIFY(messages);
        // Waits for the refresh to end as well as for the first entries, because the row number
        // found next is used again later and has to keep pointing at the same message.
        QVERIFY(Touch::waitFor([&] { return !messages->meesageArray().isEmpty() && !messages->refreshControl()->isRefreshing(); }, 10000));
        // The value -1 stands for not found, so a match in the first row, 0, still passes the
        // check below. The loop runs to the end, so with several matches the last one counts.
        int row = -1;
        for (int n = 0; n < messages->meesageArray().size(); ++n) {
            if (messages->meesageArray().at(n).strInfoId == QStringLiteral("9001"))
                row = n;
        }
        QVERIFY(row >= 0);
        // The headline is taken from the message itself, so the row can be found on screen without
        // repeating its title here.
        const QString headline = messages->meesageArray().at(row).strInfoTitle.value_or(QString());
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(messages->tableView(), headline); }));
        QVERIFY(album.shoot(window, QStringLiteral("message-centre")));
        Touch::tap(ViewQuery::byText(messages->tableView(), headline));
        auto *article = waitForTop<BaseAnotherArticleViewController>(navigation);
        QVERIFY(article);
        QCOMPARE(article->dataObject().strInfoId, std::optional<QString>(QStringLiteral("9001")));
        // Opening the article has to mark the entry in the message centre's own array, although
        // that screen is now covered. The mark is the text YES, not a bool.
        QVERIFY(Touch::waitFor([&] { return messages->meesageArray().at(row).strInfoIsRead == QStringLiteral("YES"); }));
        QVERIFY(pageShows(article->webView(), headline));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("message-opened")));
        Touch::tap(article->toolBar()->backButton());
        // Going back has to uncover the same message centre, not build another one.
        QVERIFY(waitForTop<MessageViewController>(navigation) == messages);
        Touch::tap(messages->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() != messages; }));

        // The settings: the offline copies read so far, then cleared; the about page.
        QVERIFY(BaseInfoPageLocalStorage::sizeOfFolder() > 0);
        client.app->backToRightViewController();
        QVERIFY(client.waitForMenu(SideMenuController::Menu::Right));
        Touch::tap(ViewQuery::byText(userMenu(client)->rightTableView(), QStringLiteral("设置")));
        auto *settings = waitForTop<SettingViewController>(navigation);
        QVERIFY(settings);
        // Cells are told apart by their label; the pointer stays null if no cell has this one, and
        // the check below stops the test.
        MoreTableViewCell *cacheRow = nullptr;
        for (MoreTableViewCell *cell : ViewQuery::allOf<MoreTableViewCell>(settings->tableView())) {
            if (cell->nameLB()->text() == QStringLiteral("清空缓存"))
                cacheRow = cell;
        }
        QVERIFY(cacheRow);
        // The size can be filled in after the row appears, so its unit is used as the sign that it
        // is there.
        QVERIFY(Touch::waitFor([&] { return cacheRow->cacheLB()->text().endsWith(QStringLiteral("KB")); }));
        QVERIFY(album.shoot(window, QStringLiteral("settings")));
        Touch::tap(cacheRow);
        // The label and the folder are checked separately, since a reset label alone would not
        // prove that the copies are gone.
        QVERIFY(Touch::waitFor([&] { return cacheRow->cacheLB()->text() == QStringLiteral("0.0KB"); }, 10000));
        QCOMPARE(BaseInfoPageLocalStorage::sizeOfFolder(), 0.0f);
        QVERIFY(album.shoot(window, QStringLiteral("settings-cleared")));
        Touch::tap(ViewQuery::byText(settings->tableView(), QStringLiteral("版本")));
        auto *about = waitForTop<ClientVersionController>(navigation);
        QVERIFY(about);
        // The page's html arrives later than the controller, so it is waited for. The version text
        // is taken from the controller's own function, so a new version needs no change here.
        QVERIFY(Touch::waitFor([&] { return !about->html().isEmpty(); }, 10000));
        QVERIFY(ViewQuery::byText(about->view(), ClientVersionController::versionText()));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("about")));
    }

private:
    // Asks the page for its text again as each answer comes, until it holds the words.
    static bool pageShows(WebView *web, const QString &words)
    {
        // The body can still be missing while the page loads; the script then answers with an
        // empty text instead of failing, and the next answer is awaited.
        return PageScript::answers(web, QStringLiteral("document.body ? document.body.innerText : ''"),
                                   [&words](const QString &text) { return text.contains(words); });
    }

    // Looks the menu up anew at each call, so after a relaunch it belongs to the current run. The
    // result is null if the right menu is of another class, and the callers use it unchecked.
    static RightViewController1 *userMenu(const LaunchedApp &client)
    {
        return qobject_cast<RightViewController1 *>(client.sideMenu()->rightMenu());
    }

    // Opens the user menu if it is not, and waits for the signed-in header with the name.
    static bool showSignedIn(const LaunchedApp &client, const QString &name)
    {
        // An open user menu is left alone, because backToRightViewController would close it. From
        // any other state, the wait below first makes sure that neither menu is open, and only
        // then is the call made.
        if (client.sideMenu()->openMenuSide() != SideMenuController::Menu::Right) {
            if (!client.waitForMenu(std::nullopt))
                return false;
            client.app->backToRightViewController();
            if (!client.waitForMenu(SideMenuController::Menu::Right))
                return false;
        }
        RightViewController1 *menu = userMenu(client);
        // Both conditions must hold in the same poll: the right header with an old name, or the
        // right name in a header not yet in place, keeps it waiting.
        return Touch::waitFor([&] {
            return menu->rightTableView()->tableHeaderView() == menu->successfulLoginView() &&
                   menu->successfulLoginView()->userName()->text() == name;
        });
    }
};

// As the class is declared in this .cpp, its generated meta-object code is included after it.
PORTAL_TEST(SignInJourneyTest)
#include "SignInJourneyTest.moc"
