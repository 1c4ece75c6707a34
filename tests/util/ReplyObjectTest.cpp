/*
 * Checks the typed reader for JSON objects: which values a field takes for its kind, and when an
 * object counts as spoiled. A bad field is noticed when it is read, not when the object is built,
 * so the tests read first and ask isWhole() and spoiledBy() afterwards. A nested object passes its
 * fault on to its holder, while the items of an array keep theirs to themselves.
 */
#include "TestRegistry.h"

#include "util/JsonUtil.h"
#include "util/ReplyObject.h"

#include <QTest>

Q_DECLARE_METATYPE(ReplyObject::Kind)

namespace {

// Text that does not parse becomes an object built from an invalid QVariant, so callers get a
// ReplyObject in either case.
ReplyObject parsed(const QString &json)
{
    return ReplyObject(JsonUtil::jsonStringToObject(json).value_or(QVariant()));
}

} // namespace

// The typed check every portal reply goes through: which values a field of each kind takes, and
// what spoils an object.
class ReplyObjectTest : public QObject
{
    Q_OBJECT

private slots:
    // Both kinds take strings and numbers, and both refuse booleans, objects, arrays and most
    // control characters. They differ in line ends and tabs, which only LongText lets through.
    void aFieldIsReadByItsKind_data()
    {
        QTest::addColumn<QString>("value"); // the field's JSON value; empty for a missing key
        QTest::addColumn<ReplyObject::Kind>("kind");
        QTest::addColumn<QString>("read"); // "<absent>" or "<spoiled>" (absent too)
        using Kind = ReplyObject::Kind;
        QTest::newRow("text") << R"("要闻")" << Kind::Text << "要闻";
        QTest::newRow("empty text") << R"("")" << Kind::Text << "";
        QTest::newRow("a missing key") << "" << Kind::Text << "<absent>";
        QTest::newRow("null") << "null" << Kind::Text << "<absent>";
        // A number is its decimal text, as the portal would write it.
        QTest::newRow("a number") << "12" << Kind::Text << "12";
        QTest::newRow("a whole number written with a point") << "1.0" << Kind::Text << "1";
        QTest::newRow("a negative number") << "-3" << Kind::Text << "-3";
        QTest::newRow("milliseconds as a number") << "1418630400000" << Kind::Text << "1418630400000";
        // This is above 2 to the power of 53, beyond which a double cannot hold every whole
        // number. Read as a double, the final 1 would be lost.
        QTest::newRow("an id of more digits than a double holds") << "320100000000000001" << Kind::Text << "320100000000000001";
        QTest::newRow("a fraction") << "4.5" << Kind::Text << "4.5";
        QTest::newRow("a number as a long text") << "7" << Kind::LongText << "7";
        QTest::newRow("true") << "true" << Kind::Text << "<spoiled>";
        QTest::newRow("false as a long text") << "false" << Kind::LongText << "<spoiled>";
        QTest::newRow("an object") << R"({"a":"b"})" << Kind::LongText << "<spoiled>";
        QTest::newRow("an array") << R"(["a"])" << Kind::Text << "<spoiled>";
        // In a raw string the compiler leaves the escape alone, so it is the JSON parser that
        // produces the control character.
        QTest::newRow("a NUL") << R"("要\u0000闻")" << Kind::LongText << "<spoiled>";
        QTest::newRow("U+0001") << R"("\u0001")" << Kind::Text << "<spoiled>";
        QTest::newRow("an escape sequence") << "\"\\u001b[31m红\"" << Kind::Text << "<spoiled>";
        QTest::newRow("DEL") << R"("a\u007f")" << Kind::Text << "<spoiled>";
        QTest::newRow("a C1 control") << R"("a\u0085b")" << Kind::LongText << "<spoiled>";
        QTest::newRow("a line feed in a name") << R"("a\nb")" << Kind::Text << "<spoiled>";
        QTest::newRow("a tab in a name") << R"("a\tb")" << Kind::Text << "<spoiled>";
        QTest::newRow("line ends in a long text") << R"("a\r\nb\tc")" << Kind::LongText << "a\r\nb\tc";
        QTest::newRow("a form feed in a long text") << R"("a\fb")" << Kind::LongText << "<spoiled>";
        QTest::newRow("other scripts and signs") << R"("①\u00a0é😀")" << Kind::Text << "①\u00a0é😀";
    }

    void aFieldIsReadByItsKind()
    {
        QFETCH(QString, value);
        QFETCH(ReplyObject::Kind, kind);
        QFETCH(QString, read);
        // An empty value stands for a missing key, so the object is built with a different key.
        // The empty text row is not caught by this, because its value is the two quote characters.
        const ReplyObject object = parsed(value.isEmpty() ? QStringLiteral(R"({"other":"x"})") : QStringLiteral(R"({"key":%1})").arg(value));
        const std::optional<QString> text = object.read("key", kind);
        // This must follow the read, which is what marks the object. A missing or null field
        // leaves it whole; only a value of the wrong sort spoils it.
        QCOMPARE(object.isWhole(), read != QLatin1String("<spoiled>"));
        QCOMPARE(text.value_or(QStringLiteral("<absent>")), read == QLatin1String("<spoiled>") ? QStringLiteral("<absent>") : read);
        QCOMPARE(object.spoiledBy(), object.isWhole() ? QString() : QStringLiteral("key"));
    }

    // A nested object is part of its holder, the items of an array each an object of its own.
    void whatASpoiledFieldSpoils()
    {
        const ReplyObject reply = parsed(R"({"sk":{"temp":true},"list":[{"name":"一"},7,{"name":["二"]}]})");
        const std::optional<ReplyObject> sk = reply.object("sk");
        QVERIFY(sk);
        // Reading the boolean in the nested object marks the outer reply too, and spoiledBy()
        // gives the inner field's name, temp, not sk.
        QVERIFY(!sk->text("temp"));
        QVERIFY(!reply.isWhole());
        QCOMPARE(reply.spoiledBy(), QStringLiteral("temp"));

        // A new object is needed, because the one above is already spoiled and could not show that
        // array items leave their holder whole.
        const ReplyObject list = parsed(R"({"list":[{"name":"一"},7,{"name":["二"]}]})");
        const QList<ReplyObject> items = list.items("list").value_or(QList<ReplyObject>());
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).text("name"), QStringLiteral("一"));
        // Called for its effect only: the third item is not spoiled until its name, an array, is
        // read. The second item, the number 7, needs no read because it is no object at all.
        items.at(2).text("name");
        QCOMPARE(QList<bool>({items.at(0).isWhole(), items.at(1).isWhole(), items.at(2).isWhole()}), QList<bool>({true, false, false}));
        QVERIFY(list.isWhole());

        // What is not an object or an array where one belongs spoils its holder.
        const ReplyObject wrong = parsed(R"({"list":"一","sk":[1]})");
        QVERIFY(!wrong.items("list"));
        QVERIFY(!wrong.object("sk"));
        // Both fields are wrong, and the one read first is the one reported.
        QCOMPARE(wrong.spoiledBy(), QStringLiteral("list"));
        QVERIFY(!parsed(R"("一")").isWhole());
    }

    void requiredFieldsShapesAndTextLists()
    {
        const ReplyObject nullFlag = parsed(R"({"flag":null})");
        // For a required field, null counts as missing, and both spoil the object. An ordinary
        // read would only give no value.
        QVERIFY(!nullFlag.required("flag"));
        QVERIFY(!nullFlag.isWhole());
        const ReplyObject missing = parsed(R"({})");
        missing.required("flag");
        QVERIFY(!missing.isWhole());

        const ReplyObject shaped = parsed(R"({"content":"一\n二","createtime":1765520000123,"loginname":"甲","extra":[1]})");
        // Only the listed fields are checked, so the array in extra does no harm here. The content
        // needs LongText because it contains a line feed.
        QVERIFY(shaped.holds({{"content", ReplyObject::Kind::LongText},
                              {"createtime", ReplyObject::Kind::Text},
                              {"loginname", ReplyObject::Kind::Text}}));
        // What a reader hands on holds a number it read as its text.
        QCOMPARE(shaped.fields().value(QStringLiteral("createtime")), QVariant(QStringLiteral("1765520000123")));
        // Here extra is included, and an array fits no text kind, so the check fails although the
        // other three fields would pass.
        QVERIFY(!shaped.holdsEvery(ReplyObject::Kind::LongText, {QStringLiteral("createtime")}));

        const ReplyObject everyField = parsed(R"({"id":7,"name":"甲","order":2.0})");
        QVERIFY(everyField.holdsEvery(ReplyObject::Kind::Text));
        // After the check, fields() gives the numbers as text, with 2.0 shortened to 2.
        QCOMPARE(everyField.fields(), (QVariantMap{{"id", "7"}, {"name", "甲"}, {"order", "2"}}));

        const ReplyObject pictures = parsed(R"({"image":["a.png",2],"bad":["a",true]})");
        QCOMPARE(pictures.texts("image"), QStringList({"a.png", "2"}));
        QVERIFY(pictures.isWhole());
        // A number in a list is taken as its text, but a boolean spoils the object. The name
        // reported is that of the whole list, since its items have none.
        pictures.texts("bad");
        QCOMPARE(pictures.spoiledBy(), QStringLiteral("bad"));
    }
};

PORTAL_TEST(ReplyObjectTest)
#include "ReplyObjectTest.moc"
