/*
 * Tests the praise and comment-count routes without a network: answer() hands a request to the
 * portal's replyFor() and parses the body that comes back. praise() and commentnum() build on it
 * and return one field as a string. The praise tests also look into SamplePraises, the record
 * behind the route, to see what was stored. The count test first installs a comment list of known
 * length with listComments(), so it knows which number to expect.
 */
#include "SamplePraises.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The portal's praise record (goodadd.do) and its comment count (infocount.do).
class PraiseRoutesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void eachDevicePraisesAThingOnce()
    {
        // A praise is identified by device, kind and id together. The second call repeats all
        // three and is turned down; the next two differ in device or in kind and are accepted.
        QCOMPARE(praise("device-a", "3", "880001"), QStringLiteral("true"));
        QCOMPARE(praise("device-a", "3", "880001"), QStringLiteral("false"));
        QCOMPARE(praise("device-b", "3", "880001"), QStringLiteral("true"));
        QCOMPARE(praise("device-a", "1", "880001"), QStringLiteral("true"));

        SamplePraises &praises = SamplePraises::of(m_harness->portal());
        // Two devices praised kind 3, and the repeat from device-a added nothing. Kind 1 of the
        // same id is counted apart.
        QCOMPARE(praises.count(QStringLiteral("3"), QStringLiteral("880001")), qsizetype(2));
        QCOMPARE(praises.count(QStringLiteral("1"), QStringLiteral("880001")), qsizetype(1));
        QCOMPARE(praises.count(QStringLiteral("3"), QStringLiteral("880002")), qsizetype(0));
        QVERIFY(praises.isGood(QStringLiteral("device-b"), QStringLiteral("3"), QStringLiteral("880001")));
        QVERIFY(!praises.isGood(QStringLiteral("device-b"), QStringLiteral("1"), QStringLiteral("880001")));
        QVERIFY(!praises.isGood(QStringLiteral("device-c"), QStringLiteral("3"), QStringLiteral("880001")));
    }

    void aPraiseWithoutDeviceKindOrIdIsTurnedDown_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("titleid");
        QTest::newRow("no device") << "" << "3" << "880001";
        QTest::newRow("no kind") << "device-a" << "" << "880001";
        QTest::newRow("no id") << "device-a" << "3" << "";
    }

    void aPraiseWithoutDeviceKindOrIdIsTurnedDown()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, type);
        QFETCH(QString, titleid);
        QCOMPARE(praise(uuid, type, titleid), QStringLiteral("false"));
        // Answering "false" is not enough: the refused request must leave no record either. The
        // harness is new for this row, so the test has praised nothing before.
        QCOMPARE(SamplePraises::of(m_harness->portal()).count(type, titleid), qsizetype(0));
    }

    void theCommentCountIsWhatTheCommentListHolds_data()
    {
        QTest::addColumn<int>("comments");
        QTest::addColumn<bool>("followsTheAnchor");
        // The sizes lie around a page of 20: 7 ends on a short page, 20 fills one exactly, and 45
        // takes 20 + 20 + 5.
        QTest::newRow("none") << 0 << true;
        QTest::newRow("one short page") << 7 << true;
        QTest::newRow("one full page") << 20 << true;
        QTest::newRow("three pages") << 45 << true;
        // Each request for more brings comments 45 to 26 again, so adding up pages blindly would
        // go past 20.
        QTest::newRow("a list that ignores the anchor: its page once") << 45 << false;
    }

    void theCommentCountIsWhatTheCommentListHolds()
    {
        QFETCH(int, comments);
        QFETCH(bool, followsTheAnchor);
        // Must be installed before the count is asked for, which is expected to match this list.
        listComments(QStringLiteral("101001"), QStringLiteral("1"), comments, followsTheAnchor);
        // With 45 comments this is 45 if the list follows the anchor, and min(45, 20) = 20 if it
        // does not, because the same page keeps coming back.
        QCOMPARE(commentnum("101001", "1"), QString::number(followsTheAnchor ? comments : std::min(comments, 20)));
        // Other items and kinds have comments of their own.
        QCOMPARE(commentnum("101002", "1"), QStringLiteral("0"));
        QCOMPARE(commentnum("101001", "2"), QStringLiteral("0"));
    }

    void aCountWithoutItemIsRefused()
    {
        // Only the kind is sent. A missing id has to give an error code and no commentnum at all,
        // so it cannot be mistaken for a count of 0.
        const QJsonObject reply = answer(QStringLiteral("infocount.do"), {{QStringLiteral("type"), QStringLiteral("1")}});
        QCOMPARE(reply.value(QStringLiteral("errorCode")).toString(), QStringLiteral("1"));
        QVERIFY(!reply.contains(QStringLiteral("commentnum")));
    }

private:
    QJsonObject answer(const QString &interface, const QList<QPair<QString, QString>> &fields)
    {
        const PostedRequest request{QStringLiteral("/app/interfaces/") + interface, "POST", fields, {}, {}};
        // A body that is not a JSON object gives an empty QJsonObject. praise() then returns an
        // empty string, which matches neither "true" nor "false".
        return QJsonDocument::fromJson(m_harness->portal().replyFor(request).body).object();
    }

    QString praise(const QString &uuid, const QString &type, const QString &titleid)
    {
        return answer(QStringLiteral("goodadd.do"), {{QStringLiteral("uuid"), uuid},
                                                      {QStringLiteral("titleid"), titleid},
                                                      {QStringLiteral("type"), type},
                                                      {QStringLiteral("resourceid"), QString()}})
            .value(QStringLiteral("result"))
            .toString();
    }

    QString commentnum(const QString &titleid, const QString &type)
    {
        return answer(QStringLiteral("infocount.do"), {{QStringLiteral("uuid"), QStringLiteral("device-a")},
                                                        {QStringLiteral("titleid"), titleid},
                                                        {QStringLiteral("type"), type},
                                                        {QStringLiteral("resourceid"), QStringLiteral("101")}})
            .value(QStringLiteral("commentnum"))
            .toString();
    }

    // A comment list holding the item's comments, newest (highest id) first, in pages of the
    // asked size after the "commentid" anchor.
    void listComments(const QString &titleid, const QString &ctype, int comments, bool followsTheAnchor)
    {
        // The route runs later, after this method has returned, so the lambda captures its values
        // by copy.
        m_harness->portal().addRoute(QStringLiteral("/app/interfaces/commentlist.do"), [=](const PostedRequest &request) {
            QJsonArray page;
            if (request.field(QStringLiteral("titleid")) == titleid && request.field(QStringLiteral("ctype")) == ctype) {
                const bool after = followsTheAnchor && request.field(QStringLiteral("type")) == QLatin1String("1");
                // The anchor itself is left out. With 45 comments and pages of 20, the first page
                // is 45 to 26, anchor 26 gives 25 to 6, and anchor 6 gives 5 to 1. With 20
                // comments, anchor 1 starts at 0 and the page stays empty.
                int id = after ? request.field(QStringLiteral("commentid")).toInt() - 1 : comments;
                // A request without a usable "page" field reads as size 0 and gets an empty page.
                for (; id >= 1 && page.size() < request.field(QStringLiteral("page")).toInt(); --id)
                    page.append(QJsonObject{{QStringLiteral("commentid"), QString::number(id)}});
            }
            return RouteReply::json(QJsonObject{{QStringLiteral("infolist"), page}});
        });
    }

    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(PraiseRoutesTest)
#include "PraiseRoutesTest.moc"
