/*
 * Checks the sample portal's microblog replies by calling replyFor on the portal object instead of
 * sending requests over HTTP. Column 901 answers in one JSON layout and column 902 in the other,
 * so each paging test reads its own keys. Both tests take a full first page of twenty and then
 * check which post the next page starts with, so a repeated or skipped post shows. The picture
 * test compares the served bytes with the data files.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QJsonObject blogReply(SamplePortal &portal, const QList<QPair<QString, QString>> &fields)
{
    return QJsonDocument::fromJson(portal.replyFor({.path = QStringLiteral("/app/interfaces/blog_c.do"), .fields = fields}).body).object();
}

// The two layouts name the id differently, "idstr" and "id", so the caller passes the key. The
// order of the posts is kept, as the paging checks rely on it.
QStringList blogIds(const QJsonArray &posts, const QString &key)
{
    QStringList ids;
    for (const QJsonValue &post : posts)
        ids.append(post.toObject().value(key).toString());
    return ids;
}

} // namespace

// blog_c.do in both layouts: the Sina timeline paged by number, the Tencent list paged after the
// last post, and the pictures served at the sizes the client asks for.
class BlogRoutesTest : public QObject
{
    Q_OBJECT

private:
    // The portal each test works on belongs to this harness and must not be used after cleanup.
    std::unique_ptr<TestHarness> m_harness;

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void theSinaLayoutPagesByNumber()
    {
        SamplePortal &portal = m_harness->portal();
        const QJsonArray first = blogReply(portal, {{"resourceid", "901"}, {"count", "20"}, {"page", "1"}}).value(QStringLiteral("statuses")).toArray();
        const QJsonArray second = blogReply(portal, {{"resourceid", "901"}, {"count", "20"}, {"page", "2"}}).value(QStringLiteral("statuses")).toArray();
        // The size is checked before any post is taken: a failed QCOMPARE leaves the test, so
        // first is not called on an empty array.
        QCOMPARE(first.size(), 20);
        QVERIFY(!second.isEmpty());
        // With twenty posts a page, page 2 must begin at the twenty-first.
        QCOMPARE(blogIds(second, QStringLiteral("idstr")).first(), QStringLiteral("901021"));
        const QJsonObject post = first.first().toObject();
        QVERIFY(post.value(QStringLiteral("created_at")).toString().endsWith(QStringLiteral("+0800 2026")));
        QVERIFY(post.value(QStringLiteral("user")).toObject().value(QStringLiteral("profile_image_url")).toString().startsWith(m_harness->portalUrl()));
        bool forwarded = false;
        // A missing retweeted_status reads as an empty object, so only a post that really carries
        // another one counts; one on the page is enough.
        for (const QJsonValue &value : first)
            forwarded = forwarded || !value.toObject().value(QStringLiteral("retweeted_status")).toObject().isEmpty();
        QVERIFY(forwarded);
    }

    void theTencentLayoutPagesAfterTheLastPost()
    {
        SamplePortal &portal = m_harness->portal();
        const auto info = [&](const QList<QPair<QString, QString>> &fields) {
            return blogReply(portal, fields).value(QStringLiteral("data")).toObject().value(QStringLiteral("info")).toArray();
        };
        const QJsonArray first = info({{"resourceid", "902"}, {"pageflag", "0"}, {"reqnum", "20"}, {"lastid", "0"}, {"pagetime", "0"}});
        QCOMPARE(first.size(), 20);
        const QJsonObject last = first.last().toObject();
        const QJsonArray next = info({{"resourceid", "902"}, {"pageflag", "1"}, {"reqnum", "20"}, {"lastid", last.value(QStringLiteral("id")).toString()}});
        // Twenty are asked for and five are left, so the list ends at the twenty-fifth post and
        // the short page is not padded.
        QCOMPARE(next.size(), 5);
        QCOMPARE(blogIds(next, QStringLiteral("id")).first(), QStringLiteral("902021"));
        // Paging by the last post's timestamp, with no lastid sent, must give the same posts as
        // paging by its id.
        const QJsonArray byTime = info({{"resourceid", "902"},
                                        {"pageflag", "1"},
                                        {"reqnum", "20"},
                                        {"pagetime", QString::number(last.value(QStringLiteral("timestamp")).toInteger())}});
        QCOMPARE(blogIds(byTime, QStringLiteral("id")), blogIds(next, QStringLiteral("id")));
    }

    void anUnknownColumnIsRefused()
    {
        // Column 901 exists, so it is the path around it that must cause the refusal; 999 is well
        // formed but unknown.
        QVERIFY(blogReply(m_harness->portal(), {{"resourceid", "../blogs/901"}}).contains(QStringLiteral("errorCode")));
        QVERIFY(blogReply(m_harness->portal(), {{"resourceid", "999"}}).contains(QStringLiteral("errorCode")));
    }

    void thePicturesComeAtTheirSizes()
    {
        SamplePortal &portal = m_harness->portal();
        // The end of the address picks the size: "/460" gives the middle picture and a bare slash
        // the mini one.
        const RouteReply large = portal.replyFor({.path = QStringLiteral("/blogpics/scenery/460")});
        const RouteReply head = portal.replyFor({.path = QStringLiteral("/blogpics/scenery/")});
        QCOMPARE(large.body, portal.data().file(QStringLiteral("pictures/middle/scenery.jpg")));
        QCOMPARE(head.body, portal.data().file(QStringLiteral("pictures/mini/scenery.jpg")));
        QCOMPARE(portal.replyFor({.path = QStringLiteral("/blogpics/none/460")}).status, 404);
    }
};

PORTAL_TEST(BlogRoutesTest)
#include "BlogRoutesTest.moc"
