/*
 * Checks the version request and the prompt that its reply leads to, by storing a canned reply in
 * the harness's portal, sending the check and then looking at the window. The reply's "hasnew",
 * the promptBox parameter and the configured system version together decide whether a prompt
 * appears, which kind it is and what its buttons do. A fresh harness, window and root controller
 * are built before each data row and torn down after it. The reply has to be stored before the
 * check goes out, and the prompt has to be gone before the opened addresses are compared.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/MoreService.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"

#include <QTest>

namespace {

const QString versionPath = QStringLiteral("/app/interfaces/version.do");
const QString newVersionPage = QStringLiteral("https://portal.example.test/download/client-ios.html");

// hasnew is inserted as raw JSON, so the caller supplies the quotes: "\"1\"" gives a string, "1" a
// number and "true" a boolean. The rows depend on that difference.
QString updateReply(const char *hasnew)
{
    return QStringLiteral(R"({"hasnew":%1,"updatemsg":{"newversion":"山河资源 V2.0","prompt":"新增天气预报与随手拍，修复已知问题。"},"downloadurl":"%2"})")
        .arg(QString::fromLatin1(hasnew), newVersionPage);
}


} // namespace

// The version check at start-up and its update prompt.
class MoreServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so presented prompts and recorded requests start out empty. A
    // failed check in here makes Qt Test skip the row.
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_window = std::make_unique<platform::DeviceWindow>();
        m_root = new platform::ViewController;
        m_window->setRootViewController(m_root);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The window goes before the harness, the reverse of init. m_root is not reset here; init
    // assigns a new controller before the next use.
    void cleanup()
    {
        m_window.reset();
        m_harness.reset();
    }

    // With "0", a prompt needs promptBox to be exactly "yes". "1" offers confirm and cancel, "2"
    // confirm alone, both regardless of promptBox. System 8 shows an alert controller with cancel
    // first; system 7 shows an alert view with confirm first and a tag, 100 for "1" and 101 for
    // "2".
    void promptFollowsTheReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("promptBox"); // "<nil>": no parameters, as at start-up
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons"); // empty: no prompt
        QTest::addColumn<int>("tag");             // of the alert view before system 8, 0 for none
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("opens");

        const QString title = QStringLiteral("山河资源 V2.0");
        const QString message = QStringLiteral("新增天气预报与随手拍，修复已知问题。");
        const QStringList none;
        QTest::newRow("0 at start-up") << updateReply("\"0\"") << "<nil>" << "8.0" << "" << "" << none << 0 << "" << false;
        QTest::newRow("0 asked, 8") << updateReply("\"0\"") << "yes" << "8.0" << "已经是最新版本" << "" << QStringList{"取消"} << 0 << "取消" << false;
        QTest::newRow("0 asked, 7") << updateReply("\"0\"") << "yes" << "7.1" << "已经是最新版本" << "" << QStringList{"取消"} << 0 << "取消" << false;
        // The comparison with "yes" is case-sensitive, so "YES" counts as not asked.
        QTest::newRow("0 asked otherwise") << updateReply("\"0\"") << "YES" << "8.0" << "" << "" << none << 0 << "" << false;
        QTest::newRow("1 confirmed, 8") << updateReply("\"1\"") << "<nil>" << "8.0" << title << message << QStringList{"取消", "确定"} << 0 << "确定" << true;
        QTest::newRow("1 cancelled, 8") << updateReply("\"1\"") << "yes" << "8.0" << title << message << QStringList{"取消", "确定"} << 0 << "取消" << false;
        QTest::newRow("1 confirmed, 7") << updateReply("\"1\"") << "<nil>" << "7.1" << title << message << QStringList{"确定", "取消"} << 100 << "确定" << true;
        QTest::newRow("1 cancelled, 7") << updateReply("\"1\"") << "<nil>" << "7.1" << title << message << QStringList{"确定", "取消"} << 100 << "取消" << false;
        QTest::newRow("2, 8") << updateReply("\"2\"") << "<nil>" << "8.0" << title << message << QStringList{"确定"} << 0 << "确定" << true;
        QTest::newRow("2, 7") << updateReply("\"2\"") << "yes" << "7.1" << title << message << QStringList{"确定"} << 101 << "确定" << true;
        QTest::newRow("1 as a number, confirmed") << updateReply("1") << "yes" << "8.0" << title << message << QStringList{"取消", "确定"} << 0 << "确定" << true;
        // A boolean is the wrong type and ends in the failure block. The text "true" in the next
        // row is a valid answer that matches no known value, so it succeeds without a prompt.
        QTest::newRow("true") << updateReply("true") << "yes" << "8.0" << "" << "" << none << 0 << "" << false;
        QTest::newRow("another text") << updateReply("\"true\"") << "yes" << "8.0" << "" << "" << none << 0 << "" << false;
        // The prompt still appears, with empty title and message, and confirming it opens nothing
        // because there is no address.
        QTest::newRow("1 without message or address") << R"({"hasnew":"1"})" << "<nil>" << "8.0" << "" << "" << QStringList{"取消", "确定"} << 0 << "确定" << false;
        QTest::newRow("not JSON") << "<html>升级维护中</html>" << "yes" << "8.0" << "" << "" << none << 0 << "" << false;
        QTest::newRow("errorCode") << R"({"errorCode":"1","hasnew":"2"})" << "yes" << "8.0" << "" << "" << none << 0 << "" << false;
    }

    void promptFollowsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(QString, promptBox);
        QFETCH(QString, system);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        QFETCH(int, tag);
        QFETCH(QString, press);
        QFETCH(bool, opens);

        // Set before the check is sent, as it selects the kind of prompt.
        platform::Settings::instance().setCommandLineValue(QStringLiteral("system-version"), system);
        QVERIFY(setVersionReply(reply));
        // No parameters at all and a map holding promptBox are separate cases, so "<nil>" leaves
        // the optional empty.
        std::optional<QVariantMap> params;
        if (promptBox != QLatin1String("<nil>"))
            params = QVariantMap{{QStringLiteral("promptBox"), promptBox}};

        std::optional<VersionReply> received;
        std::optional<Failure> failure;
        // Declared after the variables that the blocks capture by reference, so it is destroyed
        // before them if a check ends the test early.
        QObject owner;
        {
            // The caller lets go of the service at once; the prompt must still work.
            MoreService(&owner).requsetCheckVersion(
                params, [&](const VersionReply &answer) { received = answer; }, [&](const Failure &why) { failure = why; });
        }
        QTRY_VERIFY(received || failure);
        // Only a JSON object without "errorCode", whose fields have their types, is an answer, and
        // only an answer prompts.
        QCOMPARE(bool(received), reply.startsWith(QLatin1Char('{')) && !reply.contains(QLatin1String("errorCode"))
                                     && !reply.contains(QLatin1String("\"hasnew\":true")));
        const QList<PostedRequest> posted = m_harness->portal().posted(versionPath);
        // setVersionReply posts to another path, so the check itself is the one request expected
        // here.
        QCOMPARE(posted.size(), 1);
        // promptBox is missing from the names: it steers the prompt locally and is not sent.
        QCOMPARE(posted.first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version"}));

        const bool alertController = system.startsWith(QLatin1Char('8'));
        // Gives null when nothing is presented or when the presented controller is of another
        // type.
        auto *controller = qobject_cast<platform::AlertController *>(m_root->presentedViewController());
        auto *view = ViewQuery::first<platform::AlertView>(m_window.get(), false);
        if (buttons.isEmpty()) {
            QVERIFY(!controller && !view);
            return;
        }
        // Exactly one of the two kinds may be present, and it has to be the one for the configured
        // system.
        QVERIFY(alertController ? controller && !view : view && !controller);

        QList<platform::Button *> pressable;
        if (controller) {
            QCOMPARE(controller->title(), title);
            QCOMPARE(controller->message(), message);
            QStringList titles;
            for (const platform::AlertAction &action : controller->actions())
                titles.append(action.title);
            QCOMPARE(titles, buttons);
            // Both sides are compared as booleans: with cancel first the style must be Cancel, and
            // with a lone confirm button it must not be.
            QCOMPARE(controller->actions().first().style == platform::AlertAction::Style::Cancel, buttons.first() == QStringLiteral("取消"));
            pressable = controller->actionButtons();
        } else {
            QCOMPARE(view->title(), title);
            QCOMPARE(view->message(), message);
            QStringList titles;
            for (int i = 0; i < view->numberOfButtons(); ++i)
                titles.append(view->buttonTitleAtIndex(i));
            QCOMPARE(titles, buttons);
            // The tag is the sole sign that tells the two alert views apart; the "0" prompt keeps
            // 0.
            QCOMPARE(view->tag(), tag);
            pressable = view->buttons();
        }
        // Title and message are drawn black, by the alert controller as by the older alert view.
        QWidget *prompt = controller ? static_cast<QWidget *>(controller->view()) : view;
        for (const QString &text : {title, message}) {
            if (text.isEmpty())
                continue;
            auto *label = qobject_cast<platform::Label *>(ViewQuery::byText(prompt, text));
            QVERIFY(label);
            QCOMPARE(label->textColor(), QColor(Qt::black));
        }

        // The button is found by the position of its title, so confirm is index 1 on system 8 and
        // 0 on system 7 when both are offered. The wait matters because a prompt may exist before
        // its buttons are visible.
        QTRY_VERIFY(pressable.at(int(buttons.indexOf(press)))->isVisible());
        Touch::tap(pressable.at(int(buttons.indexOf(press))));
        QTRY_VERIFY(!m_root->presentedViewController() && !ViewQuery::first<platform::AlertView>(m_window.get(), false));
        // The whole list is compared, so confirming must open the page once and cancelling must
        // open nothing.
        QCOMPARE(platform::Application::sharedApplication().openedURLs(), opens ? QList<QUrl>{QUrl(newVersionPage)} : QList<QUrl>());
    }

    void failureShowsNothing()
    {
        m_harness->portal().setBehaviour(versionPath, RouteBehaviour::fromName(QStringLiteral("drop"), 0));
        // A "2" would bring up a prompt if it got through, so the empty window below is due to the
        // dropped connection. Storing the reply uses a different path and is not dropped.
        QVERIFY(setVersionReply(updateReply("\"2\"")));
        bool failed = false;
        bool succeeded = false;
        QObject owner;
        MoreService(&owner).requsetCheckVersion(QVariantMap{{QStringLiteral("promptBox"), QStringLiteral("yes")}},
                                                [&](const VersionReply &) { succeeded = true; }, [&](const Failure &) { failed = true; });
        QTRY_VERIFY(failed);
        QVERIFY(!succeeded);
        QVERIFY(!m_root->presentedViewController());
        QVERIFY(!ViewQuery::first<platform::AlertView>(m_window.get(), false));
    }

    // Two operations that nothing sends: they post nothing, show nothing and never call back.
    void theUnsentRequestsDoNothing_data()
    {
        QTest::addColumn<bool>("messageCentre");
        QTest::newRow("requestCheckVersion") << false;
        QTest::newRow("requestMesaagerCenter") << true;
    }
    void theUnsentRequestsDoNothing()
    {
        QFETCH(bool, messageCentre);
        QVERIFY(setVersionReply(updateReply("\"0\"")));
        bool called = false;
        // With "yes" and the stored "0", a check that was really sent would show a prompt and run
        // its block.
        const QVariantMap params{{QStringLiteral("promptBox"), QStringLiteral("yes")}};
        QObject owner;
        MoreService service(&owner);
        if (messageCentre)
            service.requestMesaagerCenter(params, [&called](const VersionReply &) { called = true; });
        else
            service.requestCheckVersion(params, [&called](const VersionReply &) { called = true; });
        // The "yes" handed over in params must not be kept by the service either.
        QCOMPARE(service.promptBox(), std::nullopt);

        // A check sent after them is the only request the portal gets.
        bool checked = false;
        // Silence right after the calls would prove little, as requests run asynchronously.
        // Waiting for a later check to finish gives a stray one time to show up in the count.
        MoreService(&owner).requsetCheckVersion(std::nullopt, [&checked](const VersionReply &) { checked = true; });
        QTRY_VERIFY(checked);
        QVERIFY(!called);
        QCOMPARE(m_harness->portal().posted(versionPath).size(), 1);
    }

private:
    // Posts the text that the version path will answer with and returns true once the portal has
    // taken it. No failure block is set, so a failed post shows as the wait running out and false.
    bool setVersionReply(const QString &reply)
    {
        bool done = false;
        QObject owner;
        // Parented to owner, which deletes the request on return; done is declared earlier and so
        // outlives the block that refers to it.
        auto *request = new platform::HttpRequest(QUrl(m_harness->portalUrl() + QStringLiteral("/__test__/version")), &owner);
        request->setPostValue(QStringLiteral("reply"), reply);
        request->setCompletionBlock([&](const platform::HttpRequest &) { done = true; });
        request->startAsynchronous();
        return Touch::waitFor([&] { return done; });
    }

    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<platform::DeviceWindow> m_window;
    platform::ViewController *m_root = nullptr;
};

// The moc include has to follow the class, since Q_OBJECT is used in a source file.
PORTAL_TEST(MoreServiceTest)
#include "MoreServiceTest.moc"
