/*
 * Checks how a reply's text is turned into an object or an array, or into a failure with a reason,
 * and how that result is passed to one of two callbacks. No network is involved; the replies are
 * literals. The same text is read in both shapes, because a valid reply of the wrong shape must
 * count as unparseable.
 */
#include "TestRegistry.h"

#include "util/PortalReply.h"

#include <QTest>

// Lets the optional reason be used as a data column, which Qt Test stores in a QVariant.
Q_DECLARE_METATYPE(std::optional<Failure::Reason>)

namespace {

// Reduces either kind of result to something comparable: the reason of a failure, or no value when
// the reply was read. This way one column type serves objects and arrays.
template<typename Value>
std::optional<Failure::Reason> reasonOf(const std::variant<Value, Failure> &reply)
{
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return failure->reason;
    return std::nullopt;
}

} // namespace

// The quirks of real portal replies that every typed reply starts from.
class PortalReplyTest : public QObject
{
    Q_OBJECT
private slots:
    void readsTheShapeAskedFor_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<std::optional<Failure::Reason>>("asObject");
        QTest::addColumn<std::optional<Failure::Reason>>("asArray");
        const std::optional<Failure::Reason> none;
        const auto unparseable = std::optional(Failure::Reason::Unparseable);
        const auto refused = std::optional(Failure::Reason::ErrorCode);
        QTest::newRow("an object") << R"({"resource":[]})" << none << unparseable;
        QTest::newRow("an array") << R"([{"id":1}])" << unparseable << none;
        // The error code is looked at before the shape. This reply is an object, yet reading it as
        // an array gives ErrorCode and not Unparseable.
        QTest::newRow("an errorCode reply") << R"({"errorCode":"100","msg":"参数错误"})" << refused << refused;
        // The presence of the key decides, not its value, so null is a refusal as well.
        QTest::newRow("an errorCode of null") << R"({"errorCode":null})" << refused << refused;
        QTest::newRow("an empty body") << "" << unparseable << unparseable;
        QTest::newRow("an HTML error page") << "<html><body>error</body></html>" << unparseable << unparseable;
        QTest::newRow("a cut-off object") << R"({"resource":[{"id":1})" << unparseable << unparseable;
        QTest::newRow("a bare null") << "null" << unparseable << unparseable;
        QTest::newRow("a bare number") << "1" << unparseable << unparseable;
    }
    void readsTheShapeAskedFor()
    {
        QFETCH(QString, reply);
        QFETCH(std::optional<Failure::Reason>, asObject);
        QFETCH(std::optional<Failure::Reason>, asArray);
        QCOMPARE(reasonOf(PortalReply::object(reply)), asObject);
        QCOMPARE(reasonOf(PortalReply::array(reply)), asArray);
    }

    void handsOnOneStep()
    {
        int values = 0;
        QList<Failure::Reason> failures;
        const std::function<void(const QVariantMap &)> success = [&](const QVariantMap &) { ++values; };
        const std::function<void(const Failure &)> failed = [&](const Failure &failure) { failures.append(failure.reason); };
        PortalReply::handOn(PortalReply::object(R"({"a":1})"), success, failed);
        PortalReply::handOn(PortalReply::object(R"({"errorCode":"1"})"), success, failed);
        // The failure callback is empty here, and calling an empty std::function would throw.
        // handOn() must skip it, which is why the list below still holds one entry.
        PortalReply::handOn(PortalReply::object(R"({"errorCode":"1"})"), success, {});
        QCOMPARE(values, 1);
        QCOMPARE(failures, QList{Failure::Reason::ErrorCode});
    }
};

PORTAL_TEST(PortalReplyTest)
#include "PortalReplyTest.moc"
