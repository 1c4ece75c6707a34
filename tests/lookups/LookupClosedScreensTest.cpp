/*
 * Checks that a screen deleted while its request is still open is not reached by the reply. Each
 * data row pairs a portal path with a function that builds a screen and makes it send its request
 * there. The test slows the route down, deletes the screen once the portal has the request, and
 * then sends a second request to the same route to learn when the first reply must have come. A
 * step that still ran would show as an alert or fail on the deleted screen.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "lookups/GJJCXService.h"
#include "lookups/GJJCXViewController.h"
#include "lookups/GJJZHService.h"
#include "lookups/GJJZHXXViewController.h"
#include "lookups/HMTDetailViewController.h"
#include "lookups/HMTcontentService.h"
#include "lookups/TelephoneService.h"
#include "lookups/TelephoneViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <QTest>

#include <functional>

// QtTest can store the opener in a data column only if its type is known to the meta-type system.
// The macro has to stand at global scope, ahead of the alias, so the type is written out in full.
Q_DECLARE_METATYPE(std::function<platform::ViewController *(const QString &address)>)

using namespace platform;

namespace {

using LookupScreenOpener = std::function<ViewController *(const QString &address)>;

// Asks the lookup route for itself and waits until it has answered, either way.
bool lookupClosedProbe(const QString &path, const QString &address)
{
    // The service objects below are temporaries that end with their statement. The owner they are
    // given lives until the wait is over, so the answer can still be delivered.
    QObject owner;
    bool ended = false;
    // The parameter is generic so that one lambda can serve as both the success and the failure
    // callback.
    const auto done = [&ended](const auto &) { ended = true; };
    const QVariantMap params{{QStringLiteral("url"), address}};
    // The path decides which service asks. The last branch takes every other path, so a new data
    // row for another service needs its own branch here.
    if (path.endsWith(QLatin1String("HMTArtical.jsp")))
        HMTcontentService(&owner).requestContentInterface(params, done, done);
    else if (path.endsWith(QLatin1String("HMTList.jsp")))
        TelephoneService(&owner).requestTelephoneInterface(params, done, done);
    else if (path.endsWith(QLatin1String("GJJZH.jsp")))
        GJJZHService(&owner).requestGJJZHInterface(params, done, done);
    else
        GJJCXService(&owner).requestGJJCXInterface(params, done, done);
    // The limit of 10 seconds leaves ample room for the route's delay of one second; false means
    // that no answer came.
    return Touch::waitFor([&ended] { return ended; }, 10000);
}

} // namespace

// A lookup screen closed while its request is on its way: the late reply runs none of its
// steps, so nothing is opened, shown or alerted, and nothing touches the screen that went.
class LookupClosedScreensTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void aClosedScreenHearsNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<LookupScreenOpener>("open");
        QTest::newRow("hotline detail") << "/Interface/HMT/HMTArtical.jsp" << LookupScreenOpener([](const QString &address) {
            auto *detail = new HMTDetailViewController(QStringLiteral("T001"), address, QStringLiteral("示例"));
            // Asking for the view builds it, and with it the request is sent, so the screen need
            // not be shown.
            detail->view();
            return detail;
        });
        QTest::newRow("hotline list") << "/Interface/HMT/HMTList.jsp" << LookupScreenOpener([](const QString &address) {
            auto *list = new TelephoneViewController(address, QStringLiteral("1"), QStringLiteral("政务服务"), QString());
            list->view();
            return list;
        });
        QTest::newRow("fund history") << "/Interface/GJJCX/GJJZH.jsp" << LookupScreenOpener([](const QString &address) {
            auto *history = new GJJZHXXViewController;
            // The address and id go in before view(), which sends the request that uses them.
            history->setGjjzhxxUrl(address);
            history->setGjjinfoId(QStringLiteral("GJ2001"));
            history->view();
            return history;
        });
        QTest::newRow("fund login") << "/Interface/GJJCX/GJJCX.jsp" << LookupScreenOpener([](const QString &address) {
            auto *login = new GJJCXViewController(address, QString(), QString(), QStringLiteral("公积金查询"));
            login->view();
            // A login sends nothing by being opened: both fields must be filled, or the form turns
            // the login down locally, and then the action is called.
            login->userName()->setText(QStringLiteral("000000200001"));
            login->passWord()->setText(QStringLiteral("123456"));
            login->actionLogin();
            return login;
        });
    }

    void aClosedScreenHearsNothing()
    {
        QFETCH(QString, path);
        QFETCH(LookupScreenOpener, open);
        // An open window gives a stray alert a place to appear, and the last check searches it.
        DeviceWindow window;
        window.show();
        const QString address = m_harness->portalUrl() + path;
        // Each reply on this path is held back by 1000 ms, which is the time in which the screen
        // gets deleted.
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 1000));
        QPointer<ViewController> screen = open(address);
        // The portal must have the request before the screen goes; deleted sooner, the screen
        // might never have sent it and there would be no late reply to test.
        QTRY_COMPARE(m_harness->portal().posted(path).size(), 1);
        delete screen;
        // Asked after it, of the same late route: answered after the closed screen's reply.
        QVERIFY(lookupClosedProbe(path, address));
        // One post from the screen and one from the probe: the closed screen has sent nothing
        // more.
        QCOMPARE(m_harness->portal().posted(path).size(), 2);
        QVERIFY(ViewQuery::allOf<AlertView>(&window, false).isEmpty());
    }
};

PORTAL_TEST(LookupClosedScreensTest)
#include "LookupClosedScreensTest.moc"
