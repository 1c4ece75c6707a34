#include "TestRegistry.h"

#include "util/JsonUtil.h"
#include "util/ReplyObject.h"

#include <QTest>

Q_DECLARE_METATYPE(ReplyObject::Kind)

namespace {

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
        QTest::newRow("a number as text") << "12" << Kind::Text << "<spoiled>";
        QTest::newRow("a number where numbers go") << "12" << Kind::TextOrNumber << "12";
        QTest::newRow("milliseconds as a number") << "1418630400000" << Kind::TextOrNumber << "1418630400000";
        QTest::newRow("a fraction where numbers go") << "4.5" << Kind::TextOrNumber << "4.5";
        QTest::newRow("true") << "true" << Kind::TextOrNumber << "<spoiled>";
        QTest::newRow("an object") << R"({"a":"b"})" << Kind::LongTextOrNumber << "<spoiled>";
        QTest::newRow("an array") << R"(["a"])" << Kind::Text << "<spoiled>";
        QTest::newRow("a NUL") << R"("要\u0000闻")" << Kind::LongText << "<spoiled>";
        QTest::newRow("U+0001") << R"("\u0001")" << Kind::TextOrNumber << "<spoiled>";
        QTest::newRow("an escape sequence") << "\"\\u001b[31m红\"" << Kind::Text << "<spoiled>";
        QTest::newRow("DEL") << R"("a\u007f")" << Kind::Text << "<spoiled>";
        QTest::newRow("a C1 control") << R"("a\u0085b")" << Kind::LongText << "<spoiled>";
        QTest::newRow("a line feed in a name") << R"("a\nb")" << Kind::Text << "<spoiled>";
        QTest::newRow("a tab in a name") << R"("a\tb")" << Kind::TextOrNumber << "<spoiled>";
        QTest::newRow("line ends in a long text") << R"("a\r\nb\tc")" << Kind::LongText << "a\r\nb\tc";
        QTest::newRow("a number as a long text") << "7" << Kind::LongText << "<spoiled>";
        QTest::newRow("a number where a long text or number goes") << "7" << Kind::LongTextOrNumber << "7";
        QTest::newRow("a form feed in a long text") << R"("a\fb")" << Kind::LongText << "<spoiled>";
        QTest::newRow("other scripts and signs") << R"("①\u00a0é😀")" << Kind::Text << "①\u00a0é😀";
    }

    void aFieldIsReadByItsKind()
    {
        QFETCH(QString, value);
        QFETCH(ReplyObject::Kind, kind);
        QFETCH(QString, read);
        const ReplyObject object = parsed(value.isEmpty() ? QStringLiteral(R"({"other":"x"})") : QStringLiteral(R"({"key":%1})").arg(value));
        const std::optional<QString> text = object.read("key", kind);
        QCOMPARE(object.isWhole(), read != QLatin1String("<spoiled>"));
        QCOMPARE(text.value_or(QStringLiteral("<absent>")), read == QLatin1String("<spoiled>") ? QStringLiteral("<absent>") : read);
        QCOMPARE(object.spoiledBy(), object.isWhole() ? QString() : QStringLiteral("key"));
    }

    // A nested object is part of its holder, the items of an array each an object of its own.
    void whatASpoiledFieldSpoils()
    {
        const ReplyObject reply = parsed(R"({"sk":{"temp":21},"list":[{"name":"一"},7,{"name":["二"]}]})");
        const std::optional<ReplyObject> sk = reply.object("sk");
        QVERIFY(sk);
        QVERIFY(!sk->text("temp"));
        QVERIFY(!reply.isWhole());
        QCOMPARE(reply.spoiledBy(), QStringLiteral("temp"));

        const ReplyObject list = parsed(R"({"list":[{"name":"一"},7,{"name":["二"]}]})");
        const QList<ReplyObject> items = list.items("list").value_or(QList<ReplyObject>());
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).text("name"), QStringLiteral("一"));
        items.at(2).text("name");
        QCOMPARE(QList<bool>({items.at(0).isWhole(), items.at(1).isWhole(), items.at(2).isWhole()}), QList<bool>({true, false, false}));
        QVERIFY(list.isWhole());

        // What is not an object or an array where one belongs spoils its holder.
        const ReplyObject wrong = parsed(R"({"list":"一","sk":[1]})");
        QVERIFY(!wrong.items("list"));
        QVERIFY(!wrong.object("sk"));
        QCOMPARE(wrong.spoiledBy(), QStringLiteral("list"));
        QVERIFY(!parsed(R"("一")").isWhole());
    }

    void requiredFieldsShapesAndTextLists()
    {
        const ReplyObject nullFlag = parsed(R"({"flag":null})");
        QVERIFY(!nullFlag.required("flag"));
        QVERIFY(!nullFlag.isWhole());
        const ReplyObject missing = parsed(R"({})");
        missing.required("flag");
        QVERIFY(!missing.isWhole());

        const ReplyObject shaped = parsed(R"({"content":"一\n二","createtime":1765520000123,"loginname":"甲","extra":[1]})");
        QVERIFY(shaped.holds({{"content", ReplyObject::Kind::LongText},
                              {"createtime", ReplyObject::Kind::TextOrNumber},
                              {"loginname", ReplyObject::Kind::Text}}));
        QVERIFY(!shaped.holdsEvery(ReplyObject::Kind::LongTextOrNumber, {QStringLiteral("createtime")}));

        const ReplyObject pictures = parsed(R"({"image":["a.png","b.png"],"bad":["a",2]})");
        QCOMPARE(pictures.texts("image"), QStringList({"a.png", "b.png"}));
        QVERIFY(pictures.isWhole());
        pictures.texts("bad");
        QCOMPARE(pictures.spoiledBy(), QStringLiteral("bad"));
    }
};

PORTAL_TEST(ReplyObjectTest)
#include "ReplyObjectTest.moc"
