#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/net/HttpQueue.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using platform::HttpQueue;
using platform::HttpRequest;

namespace {

const QString slowPath = QStringLiteral("/test/slow.do");
const QString dropPath = QStringLiteral("/test/drop.do");
const QString latePath = QStringLiteral("/test/late.do");

struct Tally
{
    QList<int> finished;
    QList<int> failed;
    int queueEnds = 0;
    int mostInFlight = 0;
};

} // namespace

class HttpQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        SamplePortal &portal = m_harness->portal();
        for (const QString &path : {slowPath, dropPath, latePath})
            portal.addRoute(path, [](const PostedRequest &request) {
                return RouteReply::json(QVariantMap{{QStringLiteral("tag"), request.field(QStringLiteral("tag"))}});
            });
        portal.setBehaviour(slowPath, {RouteBehaviour::Late, 60});
        portal.setBehaviour(dropPath, {RouteBehaviour::Drop, 0});
        portal.setBehaviour(latePath, {RouteBehaviour::Late, 500});
        m_queue = std::make_unique<HttpQueue>();
        m_tally = Tally();
        m_queue->setRequestDidFinish([this](const HttpRequest &request) { m_tally.finished.append(request.tag()); });
        m_queue->setRequestDidFail([this](const HttpRequest &request) { m_tally.failed.append(request.tag()); });
        m_queue->setQueueDidFinish([this] { ++m_tally.queueEnds; });
    }
    void cleanup()
    {
        m_queue.reset();
        m_harness.reset();
    }

    void concurrencyLimitIsRespected_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count");
        QTest::newRow("one at a time") << 1 << 3;
        QTest::newRow("the device's four") << 4 << 9;
    }

    void concurrencyLimitIsRespected()
    {
        QFETCH(int, limit);
        QFETCH(int, count);
        // What the server has seen and the client has not yet finished is in flight.
        connect(&m_harness->portal(), &SamplePortal::requestReceived, this, [this] {
            const int inFlight = int(m_harness->portal().posted(slowPath).size()) - int(m_tally.finished.size());
            m_tally.mostInFlight = qMax(m_tally.mostInFlight, inFlight);
        });
        m_queue->setMaxConcurrentOperationCount(limit);
        for (int tag = 1; tag <= count; ++tag)
            m_queue->addOperation(request(slowPath, tag));
        QCOMPARE(m_queue->requestsCount(), count);
        QTest::qWait(100);
        QVERIFY(m_harness->portal().posted(slowPath).isEmpty()); // nothing runs before go()
        m_queue->go();
        QVERIFY(m_queue->runningCount() <= limit);
        QTRY_COMPARE(m_tally.queueEnds, 1);

        QCOMPARE(m_tally.mostInFlight, limit);
        QList<int> tags = m_tally.finished;
        std::sort(tags.begin(), tags.end());
        QList<int> expected;
        for (int tag = 1; tag <= count; ++tag)
            expected.append(tag);
        QCOMPARE(tags, expected);
        QVERIFY(m_tally.failed.isEmpty());
        QCOMPARE(m_queue->requestsCount(), 0);
    }

    void theQueueAlwaysReportsItsEnd_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("finishedCount");
        QTest::addColumn<int>("failedCount");
        QTest::newRow("nothing queued") << QStringList() << 0 << 0;
        QTest::newRow("every request dropped") << QStringList{dropPath, dropPath} << 0 << 2;
        QTest::newRow("a time-out beside a success") << QStringList{latePath, slowPath} << 1 << 1;
    }

    void theQueueAlwaysReportsItsEnd()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, finishedCount);
        QFETCH(int, failedCount);
        for (int i = 0; i < failedCount; ++i)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=")));
        for (int i = 0; i < paths.size(); ++i) {
            HttpRequest *queued = request(paths[i], i + 1);
            queued->setTimeOutSeconds(0.2);
            m_queue->addOperation(queued);
        }
        m_queue->go();
        QTRY_COMPARE(m_tally.queueEnds, 1);
        QCOMPARE(m_tally.finished.size(), finishedCount);
        QCOMPARE(m_tally.failed.size(), failedCount);
        QTest::qWait(100);
        QCOMPARE(m_tally.queueEnds, 1);
    }

    void cancelThenRefillMakesOneRunThatEndsOnce()
    {
        m_queue->setMaxConcurrentOperationCount(1);
        m_queue->addOperation(request(latePath, 101));
        m_queue->addOperation(request(latePath, 102));
        m_queue->go();
        QTRY_COMPARE(m_harness->portal().posted(latePath).size(), 1);

        QTest::ignoreMessage(QtInfoMsg, "error=The request was cancelled");
        QTest::ignoreMessage(QtInfoMsg, "error=The request was cancelled");
        m_queue->cancelAllOperations();
        m_queue->addOperation(request(slowPath, 201));
        QTRY_COMPARE(m_tally.queueEnds, 1);

        QCOMPARE(m_tally.finished, QList<int>{201});
        QCOMPARE(QSet<int>(m_tally.failed.cbegin(), m_tally.failed.cend()), (QSet<int>{101, 102}));
        QCOMPARE(m_harness->portal().posted(latePath).size(), 1); // the waiting one never went out
        QTest::qWait(100);
        QCOMPARE(m_tally.queueEnds, 1);
    }

private:
    HttpRequest *request(const QString &path, int tag) const
    {
        auto *request = new HttpRequest(QUrl(m_harness->portalUrl() + path));
        request->setTag(tag);
        request->setPostValue(QStringLiteral("tag"), QString::number(tag));
        return request;
    }

    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<HttpQueue> m_queue;
    Tally m_tally;
};

PORTAL_TEST(HttpQueueTest)
#include "HttpQueueTest.moc"
