/*
 * Checks that a column service's callbacks die with the owner object passed to its constructor.
 * Each data row pairs a service name with the portal path that its request posts to. The test
 * makes that path answer late, sends a request, deletes the owner, and sends the same request for
 * a second owner. Once the second is answered, the first reply's time has passed too, and its
 * counter must still be zero.
 */
#include "ColumnFixtures.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/BannerService.h"
#include "columns/BaseCardService.h"
#include "columns/InfoTableService.h"
#include "columns/ScrollColumnService.h"
#include "columns/TiledSevice.h"
#include "columns/TopicService.h"
#include "util/ServerAddresses.h"

#include "RouteBehaviour.h"

#include <QTest>

#include <memory>

namespace {

using Steps = std::shared_ptr<int>;

// Starts one request of the named service for the owner; either step counts.
void start(const QString &service, QObject *owner, const Steps &steps)
{
    // The generic parameters let one lambda serve as both the success and the failure step. It
    // holds the counter by shared pointer, so a step that runs late still has a live integer to
    // count in.
    const auto ran = [steps](const auto &...) { ++*steps; };
    const QVariantMap list{{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infolist.do"))},
                           {QStringLiteral("resourceid"), QStringLiteral("101")}};
    // The service is a temporary that is gone at the end of its statement, long before the reply.
    // Only the owner is left to decide whether the steps may run.
    if (service == QLatin1String("article list"))
        InfoTableService(owner).requsetInfoList(list, ran, ran);
    else if (service == QLatin1String("banner"))
        BannerService(owner).requsetInfoList(list, ran, ran);
    else if (service == QLatin1String("card list"))
        BaseCardService(owner).requsetBaseCardList({{QStringLiteral("resourceid"), QStringLiteral("23")}}, ran, ran);
    else if (service == QLatin1String("channel columns"))
        ScrollColumnService(owner).requestScrollColumn({{QStringLiteral("channelid"), QStringLiteral("1")}}, ran, ran);
    else if (service == QLatin1String("tiled page"))
        TiledSevice(owner).requestTiledColumn({{QStringLiteral("channelid"), QStringLiteral("2")}}, ran, ran);
    else
        TopicService(owner).requestTopicListWithPara({{QStringLiteral("url"), ColumnFixtures::topicPath}, {QStringLiteral("resId"), QStringLiteral("1")}},
                                                     ran, ran);
}

} // namespace

// A column service's requests belong to its owner: once the owner is gone, a reply that still
// comes runs neither step.
class ColumnServiceOwnerTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void aReplyAfterTheOwnerWentRunsNothing_data()
    {
        // The name must match a branch of start() exactly. "topics" matches none and takes the
        // final else, as a misspelt name would.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("path");
        QTest::newRow("article list") << "article list" << ColumnFixtures::infoListPath;
        QTest::newRow("banner") << "banner" << ColumnFixtures::infoListPath;
        QTest::newRow("card list") << "card list" << ColumnFixtures::cardInfoListPath;
        QTest::newRow("channel columns") << "channel columns" << ColumnFixtures::chancatesPath;
        QTest::newRow("tiled page") << "tiled page" << ColumnFixtures::chancatesPath;
        QTest::newRow("topics") << "topics" << ColumnFixtures::topicPath;
    }

    void aReplyAfterTheOwnerWentRunsNothing()
    {
        QFETCH(QString, service);
        QFETCH(QString, path);
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 1500));
        const Steps gone = std::make_shared<int>(0);
        auto *owner = new QObject;
        start(service, owner, gone);
        // The request must have reached the portal before the owner goes; otherwise the test would
        // pass without a reply ever being due.
        QTRY_COMPARE(m_harness->portal().posted(path).size(), 1);
        delete owner;

        // Asked after the first and as late, the witness is answered after it.
        const Steps witnessed = std::make_shared<int>(0);
        QObject witness;
        start(service, &witness, witnessed);
        QTRY_COMPARE_WITH_TIMEOUT(*witnessed, 1, 10000);
        QCOMPARE(*gone, 0);
    }
};

PORTAL_TEST(ColumnServiceOwnerTest)
#include "ColumnServiceOwnerTest.moc"
