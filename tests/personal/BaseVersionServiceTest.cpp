/*
 * Runs one version check per data row against a route that answers with the row's text, and
 * follows it from the request to the prompt and the button pressed. The outcome is read in three
 * places: the portal's record of the request, the alert found in the window, and the URLs the
 * application was asked to open. A row with an empty title expects no alert and ends early.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/BaseVersionService.h"
#include "platform/core/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"

#include <QTest>

namespace {
const QString checkPath = QStringLiteral("/app/interfaces/checkversion.do");
const QString downloadUrl = QStringLiteral("https://portal.example.test/download/client-ios.html");
} // namespace

// The older version check, on an address of its own.
class BaseVersionServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_window = std::make_unique<platform::DeviceWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_harness.reset();
    }

    void promptFollowsTheReply_data()
    {
        QTest::addColumn<QString>("reply"); // "<drop>": the connection is dropped
        QTest::addColumn<bool>("showIsNew");
        QTest::addColumn<QString>("title"); // empty: no prompt
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("opens");

        const QString update = QStringLiteral(R"({"hasnew":"true","updatemsg":{"prompt":"请升级到 2.0 版。","downloadurl":"%1"}})").arg(downloadUrl);
        // The order matters: the titles are compared in sequence, and the position of the pressed
        // title in this list is used as the button's index.
        const QStringList updateButtons{"取消", "立即升级", "暂不升级"};
        QTest::newRow("update taken") << update << false << "有新的版本发布" << "请升级到 2.0 版。" << updateButtons << "立即升级" << true;
        QTest::newRow("update put off") << update << true << "有新的版本发布" << "请升级到 2.0 版。" << updateButtons << "暂不升级" << false;
        QTest::newRow("update cancelled") << update << false << "有新的版本发布" << "请升级到 2.0 版。" << updateButtons << "取消" << false;
        QTest::newRow("up to date, silent") << R"({"hasnew":"false"})" << false << "" << "" << QStringList() << "" << false;
        QTest::newRow("up to date, told") << R"({"hasnew":"false"})" << true << "提示" << "已是最新版本,无需更新" << QStringList{"确定"} << "确定" << false;
        // An errorCode outweighs the rest of the reply: hasnew is "true" and showIsNew is set, yet
        // no prompt may appear.
        QTest::newRow("errorCode") << R"({"errorCode":"1","hasnew":"true"})" << true << "" << "" << QStringList() << "" << false;
        // A failed request is reported even though showIsNew is false; that flag silences only the
        // up-to-date message.
        QTest::newRow("connection dropped") << "<drop>" << false << "提示" << "请求超时" << QStringList{"确定"} << "确定" << false;
    }

    void promptFollowsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(bool, showIsNew);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        QFETCH(QString, press);
        QFETCH(bool, opens);

        m_harness->portal().addRoute(checkPath, [reply](const PostedRequest &) {
            return RouteReply{200, reply.toUtf8(), "application/json;charset=UTF-8"};
        });
        if (reply == QLatin1String("<drop>"))
            m_harness->portal().setBehaviour(checkPath, RouteBehaviour::fromName(QStringLiteral("drop"), 0));

        // Nothing keeps the result of this expression, so the check has to carry on by itself
        // until the reply comes.
        BaseVersionService(this, m_harness->portalUrl() + checkPath, showIsNew);
        QTRY_VERIFY(!m_harness->portal().posted(checkPath).isEmpty());
        QCOMPARE(m_harness->portal().posted(checkPath).first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version"}));

        if (title.isEmpty()) {
            // The reply has been handled once the portal has answered and the loop has turned.
            QTest::qWait(100);
            QVERIFY(!ViewQuery::first<platform::AlertView>(m_window.get(), false));
            return;
        }
        platform::AlertView *alert = nullptr;
        // The macro evaluates its expression again on each try, so the assignment inside leaves
        // the alert in the pointer once one is found.
        QTRY_VERIFY((alert = ViewQuery::first<platform::AlertView>(m_window.get(), false)));
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->message(), message);
        QStringList titles;
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            titles.append(alert->buttonTitleAtIndex(i));
        QCOMPARE(titles, buttons);

        // The titles have just been found equal to the expected list, so an index into that list
        // is valid for the alert's buttons too.
        platform::Button *button = alert->buttons().at(int(buttons.indexOf(press)));
        QTRY_VERIFY(button->isVisible());
        Touch::tap(button);
        QTRY_VERIFY(!ViewQuery::first<platform::AlertView>(m_window.get(), false));
        // The whole list is compared, so a URL left from an earlier row would fail this one.
        QCOMPARE(platform::Application::sharedApplication().openedURLs(), opens ? QList<QUrl>{QUrl(downloadUrl)} : QList<QUrl>());
    }

private:
    // Declared before the window, so the harness is also destroyed after it, in the order
    // cleanup() keeps.
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<platform::DeviceWindow> m_window;
};

PORTAL_TEST(BaseVersionServiceTest)
#include "BaseVersionServiceTest.moc"
