/*
 * Covers a push that reaches the client while it is running. The test sets the polling interval,
 * launches the client, closes the menu and waits until the portal holds the device's token, then
 * sends a payload through the portal's test interface. One list screen must then join the
 * navigation stack and show its first headline, with the icon badge at 0.
 */
#include "JourneyAlbum.h"
#include "TestApi.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/ui/DeviceWindow.h"

#include <QTest>

using namespace platform;

class PushJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    // The client runs on its first channel when the portal pushes a column list to it: the list
    // opens over the channel at once.
    void aPushedColumnListOpens()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        // Set before the launch, so the value is in place when the client starts.
        Settings::instance().setCommandLineValue(QStringLiteral("push-poll-interval"), QStringLiteral("100"));
        JourneyAlbum album(QStringLiteral("a-pushed-column-list-opens"));
        LaunchedApp client;
        QVERIFY(client.launch());
        client.app->backToViewController();
        QVERIFY(client.waitForMenu(std::nullopt));
        SideMenuController *navigation = client.sideMenu();
        // Remembers the depth, so the later check is relative: from 1 screen, the push must lead
        // to 2.
        const qsizetype below = navigation->viewControllers().size();
        // The device has registered with the push server under its token.
        const QString token = QString::fromLatin1(Application::sharedApplication().deviceToken().toHex());
        // A push sent before this registration would find no device under the token.
        QVERIFY(Touch::waitFor([&] {
            const QList<PostedRequest> registered = harness.portal().posted(QStringLiteral("/sdk/push/register"));
            return !registered.isEmpty() && registered.last().field(QStringLiteral("token")) == token;
        }));
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("first-channel")));

        // The payload travels as a string that itself contains JSON, hence the raw literal.
        const QByteArray sent = postTestApi(harness.portalUrl(), QStringLiteral("/__test__/push"),
                                            {{"token", token},
                                             {"payload", QStringLiteral(R"({"id": 9002, "aps": {"alert": "专题：政策法规解读", "badge": 1}})")}});
        // The reply must count one device; on failure the whole reply is printed.
        QVERIFY2(sent.contains("\"devices\":1"), sent.constData());

        QVERIFY(Touch::waitFor([&] { return navigation->viewControllers().size() == below + 1; }));
        auto *list = qobject_cast<BaseTableDemoViewController *>(navigation->topViewController());
        QVERIFY(list);
        // The title differs from the alert's text, so showing the alert as the title would fail
        // here.
        QCOMPARE(list->titleName(), QStringLiteral("政策法规"));
        QVERIFY(ViewQuery::byText(list->view(), QStringLiteral("政策法规")));
        QVERIFY(Touch::waitFor([&] { return !list->infoTable()->tableDataList().isEmpty(); }));
        const QString headline = list->infoTable()->tableDataList().first().strInfoTitle.value_or(QString());
        // Loaded data is not yet drawn, so the headline is looked for in the view too.
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(list->view(), headline); }));
        // The push animation has come to rest.
        QVERIFY(Touch::waitFor([&] { return list->view()->geometry().x() == 0; }));
        // The payload asked for a badge of 1; it must not remain once the list has opened.
        QCOMPARE(Device::currentDevice().applicationIconBadgeNumber(), 0);
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("pushed-column-list")));
    }
};

PORTAL_TEST(PushJourneyTest)
#include "PushJourneyTest.moc"
