#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/sdk/UsageReportClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using platform::UsageReportClient;

class UsageReportClientTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void recordsWhatHappensAfterTheStart_data()
    {
        QTest::addColumn<std::optional<QString>>("channel");
        QTest::newRow("no channel") << std::optional<QString>();
        QTest::newRow("a channel") << std::optional<QString>(QStringLiteral("官网"));
    }
    void recordsWhatHappensAfterTheStart()
    {
        QFETCH(std::optional<QString>, channel);
        UsageReportClient client;
        client.event(QStringLiteral("before"));
        client.beginLogPageView(QStringLiteral("early"));
        client.startWithAppkey(QStringLiteral("9c3e1a7f04d2b68e5a91c3f7"), 1, channel);
        client.endLogPageView(QStringLiteral("early"));
        client.event(QStringLiteral("share"), QStringLiteral("新浪微博"));
        client.beginLogPageView(QStringLiteral("文章"));
        client.endLogPageView(QStringLiteral("文章"));
        client.endLogPageView(QStringLiteral("文章"));

        const QList<QVariantMap> records = UsageReportClient::records();
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(0).value(QStringLiteral("kind")).toString(), QStringLiteral("launch"));
        QCOMPARE(records.at(0).value(QStringLiteral("reportPolicy")).toInt(), 1);
        QCOMPARE(records.at(0).contains(QStringLiteral("channelId")), channel.has_value());
        QCOMPARE(records.at(0).value(QStringLiteral("channelId")).toString(), channel.value_or(QString()));
        QCOMPARE(records.at(1).value(QStringLiteral("eventId")).toString(), QStringLiteral("share"));
        QCOMPARE(records.at(1).value(QStringLiteral("label")).toString(), QStringLiteral("新浪微博"));
        QCOMPARE(records.at(2).value(QStringLiteral("kind")).toString(), QStringLiteral("page"));
        QCOMPARE(records.at(2).value(QStringLiteral("pageName")).toString(), QStringLiteral("文章"));
        QVERIFY(records.at(2).value(QStringLiteral("durationMs")).toLongLong() >= 0);
        for (const QVariantMap &record : records)
            QVERIFY(!record.value(QStringLiteral("time")).toString().isEmpty());
        const QByteArray everything = [&] {
            QByteArray all;
            for (const QVariantMap &record : records)
                all += QJsonDocument(QJsonObject::fromVariantMap(record)).toJson();
            return all;
        }();
        QVERIFY2(!everything.contains("9c3e1a7f04d2b68e5a91c3f7"), "the key is not written down");
    }

    void aNewProcessReadsAndAppends()
    {
        UsageReportClient().startWithAppkey(QStringLiteral("key"), 1, std::nullopt);
        UsageReportClient again;
        QCOMPARE(UsageReportClient::records().size(), 1);
        again.startWithAppkey(QStringLiteral("key"), 1, std::nullopt);
        again.event(QStringLiteral("open"));
        QCOMPARE(UsageReportClient::records().size(), 3);
    }
};

PORTAL_TEST(UsageReportClientTest)
#include "UsageReportClientTest.moc"
