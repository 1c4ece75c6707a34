/*
 * Queries the search route in process, with no HTTP in between, and checks how its matches are
 * grouped, paged and narrowed. searchGroups() returns the groups of one reply, and searchItems()
 * flattens them into one list in reply order. Tests of the grouping look at the former, tests of
 * the items at the latter.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

namespace {

QJsonArray searchGroups(SamplePortal &portal, const QList<QPair<QString, QString>> &fields)
{
    const RouteReply reply = portal.replyFor({.path = QStringLiteral("/app/interfaces/searchinfolist.do"), .fields = fields});
    // A reply that does not parse, or has no "resource", comes out as an empty array, so the
    // callers' size checks catch it.
    return QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("resource")).toArray();
}

QList<QJsonObject> searchItems(const QJsonArray &groups)
{
    QList<QJsonObject> items;
    for (const QJsonValue &group : groups) {
        for (const QJsonValue &item : group.toObject().value(QStringLiteral("resourcetitle")).toArray())
            items.append(item.toObject());
    }
    return items;
}

} // namespace

// searchinfolist.do over the sample lists: matches in titles and summaries, one group per
// column, each item with its own column, pages of "num", one empty group when nothing matches.
class SearchRoutesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void matchesComeAGroupPerColumn()
    {
        const QJsonArray groups = searchGroups(m_harness->portal(), {{"keyword", "工作"}, {"page", "1"}, {"num", "100"}});
        QVERIFY(groups.size() > 1);
        QSet<QString> columns;
        for (const QJsonValue &value : groups) {
            const QJsonObject group = value.toObject();
            const QString column = group.value(QStringLiteral("resourceid")).toString();
            // A column seen twice would mean that its matches were split over two groups.
            QVERIFY(!columns.contains(column));
            columns.insert(column);
            QVERIFY(!group.value(QStringLiteral("resname")).toString().isEmpty());
            for (const QJsonValue &item : group.value(QStringLiteral("resourcetitle")).toArray()) {
                const QJsonObject found = item.toObject();
                QCOMPARE(found.value(QStringLiteral("resourceid")).toString(), column);
                QVERIFY(found.value(QStringLiteral("titletext")).toString().contains(QStringLiteral("工作"))
                        || found.value(QStringLiteral("titlesubtext")).toString().contains(QStringLiteral("工作")));
            }
        }
    }

    void pagesFollowOneAnother()
    {
        SamplePortal &portal = m_harness->portal();
        const QList<QJsonObject> all = searchItems(searchGroups(portal, {{"keyword", "山河"}, {"page", "1"}, {"num", "1000"}}));
        // More than 25 matches make sure that the second page of 20 has something on it.
        QVERIFY(all.size() > 25);
        const QList<QJsonObject> first = searchItems(searchGroups(portal, {{"keyword", "山河"}, {"page", "1"}, {"num", "20"}}));
        const QList<QJsonObject> second = searchItems(searchGroups(portal, {{"keyword", "山河"}, {"page", "2"}, {"num", "20"}}));
        QCOMPARE(first.size(), 20);
        // The second page may be short, so its real size sets the length compared. With 26 matches
        // it holds 6, and both pages together must equal the first 26 of the full list, with no
        // item repeated, skipped or moved.
        QCOMPARE(first + second, all.mid(0, 20 + second.size()));
    }

    void aColumnNarrowsTheSearch()
    {
        const QList<QJsonObject> items = searchItems(searchGroups(m_harness->portal(), {{"keyword", ""}, {"resourceid", "102"}, {"num", "100"}}));
        // Without this check an empty result would pass, since the loop below would have nothing
        // to compare.
        QVERIFY(!items.isEmpty());
        for (const QJsonObject &item : items)
            QCOMPARE(item.value(QStringLiteral("resourceid")).toString(), QStringLiteral("102"));
    }

    void nothingFoundIsOneEmptyGroup()
    {
        const QJsonArray groups = searchGroups(m_harness->portal(), {{"keyword", "无此内容的词"}, {"page", "1"}, {"num", "20"}});
        // A search without matches still returns a group, so a client can read the first one
        // without testing for an empty list.
        QCOMPARE(groups.size(), 1);
        QVERIFY(groups.first().toObject().value(QStringLiteral("resourcetitle")).toArray().isEmpty());
    }
};

PORTAL_TEST(SearchRoutesTest)
#include "SearchRoutesTest.moc"
