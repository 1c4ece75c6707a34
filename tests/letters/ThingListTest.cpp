#include "DatabaseTest.h"
#include "LdxxStage.h"
#include "TestRegistry.h"

#include "letters/ThingList.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString thingListRoute = LdxxStage::path(QStringLiteral("/getTransactList.jsp"));

} // namespace

// The matters' pages through the paged-list loader, over the sample portal's 40 public matters
// and its misbehaviours.
class ThingListTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // After a first page of 15: what the next request of each kind leaves, whatever the reply.
    // A reply the server sent but that does not read is a page without rows; a failed transfer,
    // the error page and an empty body leave the rows and the page number as they were.
    void eachReplyEndsTheRequest_data()
    {
        QTest::addColumn<bool>("more");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason"); // -1: the page came
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("page");
        const int errorCode = int(Failure::Reason::ErrorCode);
        const int unparseable = int(Failure::Reason::Unparseable);
        QTest::newRow("refresh") << false << "" << -1 << 15 << "1";
        QTest::newRow("refresh, errorCode") << false << "errorCode" << errorCode << 0 << "1";
        QTest::newRow("refresh, broken JSON") << false << "brokenJson" << unparseable << 0 << "1";
        QTest::newRow("refresh, HTTP 500") << false << "http500" << int(Failure::Reason::ServerError) << 15 << "1";
        QTest::newRow("refresh, dropped") << false << "drop" << int(Failure::Reason::Transport) << 15 << "1";
        QTest::newRow("refresh, empty body") << false << "empty" << unparseable << 15 << "1";
        QTest::newRow("more") << true << "" << -1 << 30 << "2";
        QTest::newRow("more, errorCode") << true << "errorCode" << errorCode << 15 << "2";
        QTest::newRow("more, broken JSON") << true << "brokenJson" << unparseable << 15 << "2";
        QTest::newRow("more, dropped") << true << "drop" << int(Failure::Reason::Transport) << 15 << "1";
        QTest::newRow("more, empty body") << true << "empty" << unparseable << 15 << "1";
    }

    void eachReplyEndsTheRequest()
    {
        QFETCH(bool, more);
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        QFETCH(int, rows);
        QFETCH(QString, page);
        ThingList list(nullptr);
        list.setSysid(QStringLiteral("121"));
        QSignalSpy pages(&list, &PagedListLoader::pageReady);
        QSignalSpy failures(&list, &PagedListLoader::failed);
        list.refresh();
        QTRY_COMPARE(pages.size(), 1);
        QCOMPARE(list.rows().size(), 15);

        m_harness->portal().setBehaviour(thingListRoute, RouteBehaviour::fromName(behaviour));
        list.load(more ? PagedListLoader::Kind::More : PagedListLoader::Kind::Refresh);
        QTRY_COMPARE_WITH_TIMEOUT(pages.size() + failures.size(), 2, 10000);
        QCOMPARE(failures.size(), reason < 0 ? 0 : 1);
        if (reason >= 0)
            QCOMPARE(int(failures.first().at(1).value<Failure>().reason), reason);
        QCOMPARE(list.rows().size(), rows);
        QCOMPARE(list.page(), page);
        const PostedRequest asked = m_harness->portal().posted(thingListRoute).last();
        QCOMPARE(asked.field(QStringLiteral("pagenum")), more ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(asked.field(QStringLiteral("num")), QStringLiteral("15"));
    }

    // The keyword, the own-matters flag and the system id go out with every page.
    void aPageAsksWithTheListsFields()
    {
        QVERIFY(LdxxStage::writeLogin({{"logid", "sample"}, {"pwd", "digest"}}));
        ThingList list(nullptr);
        list.setSysid(QStringLiteral("121"));
        list.setIsMyThing(QStringLiteral("1"));
        list.setKeyword(QStringLiteral("用地"));
        QSignalSpy pages(&list, &PagedListLoader::pageReady);
        list.refresh();
        QTRY_COMPARE(pages.size(), 1);
        const PostedRequest asked = m_harness->portal().posted(thingListRoute).last();
        QCOMPARE(asked.fieldNames().mid(4), (QStringList{"logid", "pwd", "keyword", "sysid", "num", "pagenum"}));
        QCOMPARE(asked.field(QStringLiteral("keyword")), QStringLiteral("用地"));
        QCOMPARE(list.lastPage().message, QStringLiteral("暂无相关办件"));
        QVERIFY(list.rows().isEmpty());
    }
};

PORTAL_TEST(ThingListTest)
#include "ThingListTest.moc"
