#include "DatabaseTest.h"
#include "LdxxStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/InterActiveService.h"
#include "letters/InterActiveViewController.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/LoginViewController.h"
#include "letters/ThingTableViewController.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<platform::ViewController *()>)

using namespace platform;

namespace {

// Asks the interaction route for itself and waits until it has answered, either way.
bool closedScreensProbe(const QString &name)
{
    QObject owner;
    bool ended = false;
    const auto done = [&ended](const auto &) { ended = true; };
    const InterActiveService service(&owner);
    if (name == QLatin1String("/subObject.jsp"))
        service.requestDepartment({}, done, done);
    else if (name == QLatin1String("/getTransactList.jsp"))
        service.sendThingListRequest({}, done, done);
    else
        service.requestLogin({}, done, done);
    return Touch::waitFor([&ended] { return ended; }, 10000);
}

} // namespace

// A letters screen closed while its request is on its way: the late reply runs none of its
// steps, so nothing is pushed, shown or stored, and nothing touches the screen that went.
class ClosedScreensTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void aClosedScreenHearsNothing_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<std::function<ViewController *()>>("open");
        QTest::newRow("hub, departments") << "/subObject.jsp" << std::function<ViewController *()>([] {
            auto *hub = new InterActiveViewController;
            hub->view();
            hub->writeAciton();
            return hub;
        });
        QTest::newRow("matter list") << "/getTransactList.jsp" << std::function<ViewController *()>([] {
            auto *list = new ThingTableViewController;
            list->view();
            return list;
        });
        QTest::newRow("module login") << "/landed.jsp" << std::function<ViewController *()>([] {
            auto *login = new LoginViewController;
            login->view();
            login->acceptId()->setText(QStringLiteral("sample"));
            login->selectId()->setText(QStringLiteral("123456"));
            login->loginAciont();
            return login;
        });
    }

    void aClosedScreenHearsNothing()
    {
        QFETCH(QString, route);
        QFETCH(std::function<ViewController *()>, open);
        const QString path = LdxxStage::path(route);
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 1000));
        QPointer<ViewController> screen = open();
        QTRY_COMPARE(m_harness->portal().posted(path).size(), 1);
        delete screen;
        // Asked after it, of the same late route: answered after the closed screen's reply.
        QVERIFY(closedScreensProbe(route));
        QCOMPARE(m_harness->portal().posted(path).size(), 2);
        QVERIFY(!LdxxLocalStorage().userHavaLogin());
    }
};

PORTAL_TEST(ClosedScreensTest)
#include "ClosedScreensTest.moc"
