/*
 * Checks that a request made on behalf of a screen falls silent once that screen is deleted. Each
 * data row pairs a portal path with a function that starts one service's request for a given
 * owner, and the test body runs that function twice: first for a screen deleted while the reply is
 * pending, then for a screen that stays. The second request's answer shows that the first reply's
 * time has passed, which gives the zero counts of the first their meaning. Each run counts into
 * its own OwnedSteps, held by shared pointer.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "personal/BaseVersionService.h"
#include "personal/LoginService.h"
#include "personal/MessageListService.h"
#include "personal/MoreService.h"
#include "platform/ui/ViewController.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// How often each step of one request ran.
struct OwnedSteps
{
    int successes = 0;
    int failures = 0;
    // True after either outcome, so the wait for the second screen does not depend on whether the
    // portal's answer is read as a success or a failure.
    bool ended() const { return successes + failures > 0; }
};

using OwnedStepsPtr = std::shared_ptr<OwnedSteps>;
// Starts the service's request on behalf of the owner, counting its steps.
using OwnedRequest = std::function<void(QObject *owner, const OwnedStepsPtr &steps, const QString &portalUrl)>;

// The lambda keeps its own share of the counter, so counting stays valid however late the callback
// runs. Its open parameter list lets one callback fit success handlers with different arguments.
auto ownedSuccess(const OwnedStepsPtr &steps)
{
    return [steps](const auto &...) { ++steps->successes; };
}

auto ownedFailure(const OwnedStepsPtr &steps)
{
    return [steps](const Failure &) { ++steps->failures; };
}

} // namespace

// The data table stores the function in a QVariant, which needs the type declared; the macro has
// to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(OwnedRequest)

// A screen closed while its request runs: when the late reply comes, none of its steps runs.
class OwnedRequestsTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void aClosedScreenHearsNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<OwnedRequest>("request");
        QTest::newRow("login") << QStringLiteral("/app/interfaces/login.do")
                               << OwnedRequest([](QObject *owner, const OwnedStepsPtr &steps, const QString &) {
                                      // The service is a temporary that ends with this statement,
                                      // before the late reply comes; the owner is what ties the
                                      // pending request to the screen.
                                      LoginService(owner).requestLogin({{"loginid", "13900001111"}}, ownedSuccess(steps), ownedFailure(steps));
                                  });
        QTest::newRow("SMS code") << QStringLiteral("/app/interfaces/sendcode.do")
                                  << OwnedRequest([](QObject *owner, const OwnedStepsPtr &steps, const QString &) {
                                         LoginService(owner).requestCode({{"phone", "13900001111"}}, ownedSuccess(steps), ownedFailure(steps));
                                     });
        QTest::newRow("message list") << QStringLiteral("/app/interfaces/pushinfolist.do")
                                      << OwnedRequest([](QObject *owner, const OwnedStepsPtr &steps, const QString &) {
                                             MessageListService(owner).requsetInfoList({}, ownedSuccess(steps), ownedFailure(steps));
                                         });
        QTest::newRow("pushed item") << QStringLiteral("/app/interfaces/infodetail.do")
                                     << OwnedRequest([](QObject *owner, const OwnedStepsPtr &steps, const QString &) {
                                            MessageListService(owner).requsetInfoListDetailed({{"titleid", "9002"}}, ownedSuccess(steps),
                                                                                              ownedFailure(steps));
                                        });
        QTest::newRow("version check") << QStringLiteral("/app/interfaces/version.do")
                                       << OwnedRequest([](QObject *owner, const OwnedStepsPtr &steps, const QString &) {
                                              MoreService(owner).requsetCheckVersion(std::nullopt, ownedSuccess(steps), ownedFailure(steps));
                                          });
        QTest::newRow("older version check") << QStringLiteral("/app/interfaces/version.do")
                                             << OwnedRequest([](QObject *owner, const OwnedStepsPtr &steps, const QString &portalUrl) {
                                                    // This service takes the full address, at
                                                    // construction and again in the call, which is why
                                                    // the requests are handed the portal's URL at all.
                                                    const QString url = portalUrl + QStringLiteral("/app/interfaces/version.do");
                                                    BaseVersionService service(owner, url, false);
                                                    service.requsetVersion(url, ownedSuccess(steps), ownedFailure(steps));
                                                });
    }

    void aClosedScreenHearsNothing()
    {
        QFETCH(QString, path);
        QFETCH(OwnedRequest, request);
        // Late enough for the screen to be gone first, even on a busy machine.
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 1500));
        auto *screen = new platform::ViewController;
        const auto closed = std::make_shared<OwnedSteps>();
        request(screen, closed, m_harness->portalUrl());
        // The screen may go only after the portal has received the request. Deleted earlier, it
        // might have sent nothing, and the zero counts would prove nothing.
        QTRY_VERIFY(!m_harness->portal().posted(path).isEmpty());
        delete screen;

        // The same request from a screen that stays, sent later, is answered later.
        platform::ViewController staying;
        const auto witness = std::make_shared<OwnedSteps>();
        request(&staying, witness, m_harness->portalUrl());
        // The limit of 15 seconds replaces the macro's usual five, leaving a slow machine room for
        // a reply that is late on purpose.
        QTRY_VERIFY_WITH_TIMEOUT(witness->ended(), 15000);
        QCOMPARE(closed->successes, 0);
        QCOMPARE(closed->failures, 0);
    }
};

PORTAL_TEST(OwnedRequestsTest)
#include "OwnedRequestsTest.moc"
