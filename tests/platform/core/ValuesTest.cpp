#include "TestRegistry.h"

#include "platform/core/Json.h"
#include "platform/core/Values.h"

#include <QTest>

using platform::Json;
using platform::Values;

class ValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void intValueFollowsTheDeviceRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("plain") << "42" << qint64(42);
        QTest::newRow("leading blanks") << "  \t17" << qint64(17);
        QTest::newRow("trailing text") << "12abc" << qint64(12);
        QTest::newRow("negative") << "-8" << qint64(-8);
        QTest::newRow("plus sign") << "+9" << qint64(9);
        QTest::newRow("letters first") << "abc12" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("decimal stops at point") << "3.9" << qint64(3);
        QTest::newRow("milliseconds") << "1418630400000" << qint64(1418630400000);
        QTest::newRow("blank between sign and digits") << "- 5" << qint64(0);
    }

    void intValueFollowsTheDeviceRule()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(Values::longLongValue(text), expected);
    }

    void intValueClampsLikeThe32BitDevice()
    {
        QCOMPARE(Values::intValue(QStringLiteral("99999999999")), 2147483647);
        QCOMPARE(Values::intValue(QStringLiteral("-99999999999")), -2147483647 - 1);
        QCOMPARE(Values::longLongValue(QStringLiteral("999999999999999999999")), Q_INT64_C(9223372036854775807));
    }

    void doubleValueTakesTheLeadingNumber()
    {
        QCOMPARE(Values::doubleValue(QStringLiteral(" 39.9042,116.4")), 39.9042);
        QCOMPARE(Values::doubleValue(QStringLiteral("x1")), 0.0);
        QCOMPARE(Values::doubleValue(QStringLiteral("-.5e1")), -5.0);
    }

    void threeKindsOfEmptyStayApart()
    {
        const QVariant nil;
        const QVariant null = Values::nullMarker();
        const QVariant empty = QString();
        QVERIFY(!Values::isNullMarker(nil));
        QVERIFY(Values::isNullMarker(null));
        QVERIFY(!Values::isNullMarker(empty));
        QVERIFY(Values::isNilOrNull(nil) && Values::isNilOrNull(null) && !Values::isNilOrNull(empty));
        QVERIFY(!Values::text(nil).has_value());
        QVERIFY(!Values::text(null).has_value());
        QCOMPARE(Values::text(empty), std::optional<QString>(QString()));
    }

    void numbersBecomeText_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "12" << "12";
        QTest::newRow("large integer") << "1418630400000" << "1418630400000";
        QTest::newRow("fraction") << "0.1" << "0.1";
        QTest::newRow("true") << "true" << "true";
        QTest::newRow("string") << "\"文本\"" << "文本";
    }

    void numbersBecomeText()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QCOMPARE(Values::text(*Json::parse(json)), std::optional<QString>(text));
    }
};

class JsonTest : public QObject
{
    Q_OBJECT

private slots:
    void fragmentsAreAllowed()
    {
        QCOMPARE(Json::parse(QStringLiteral("\"only text\""))->toString(), QStringLiteral("only text"));
        QCOMPARE(Json::parse(QStringLiteral(" 7 "))->toLongLong(), 7);
        QVERIFY(Values::isNullMarker(*Json::parse(QStringLiteral("null"))));
    }

    void nullInsideObjectsIsTheNullMarker()
    {
        const QVariantMap object = Json::parse(QStringLiteral("{\"topid\": null, \"list\": [null, 1]}"))->toMap();
        QVERIFY(object.contains(QStringLiteral("topid")));
        QVERIFY(Values::isNullMarker(object.value(QStringLiteral("topid"))));
        QVERIFY(Values::isNullMarker(object.value(QStringLiteral("list")).toList().first()));
        QVERIFY(!object.value(QStringLiteral("missing")).isValid());
    }

    void parseErrorsGiveNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("cut object") << "{\"resource\": [{\"id\": ";
        QTest::newRow("two values") << "1, 2";
        QTest::newRow("closing trick") << "1], [2";
        QTest::newRow("html") << "<html>error</html>";
    }

    void parseErrorsGiveNothing()
    {
        QFETCH(QString, text);
        QVERIFY(!Json::parse(text).has_value());
    }

    void serializeRoundTrips()
    {
        const QVariantMap value{{QStringLiteral("name"), QStringLiteral("首页")}, {QStringLiteral("n"), 3}};
        QCOMPARE(Json::parse(Json::serialize(value))->toMap(), value);
        QCOMPARE(Json::serialize(QStringLiteral("a")), QByteArray("\"a\""));
    }
};

PORTAL_TEST(ValuesTest)
PORTAL_TEST(JsonTest)
#include "ValuesTest.moc"
