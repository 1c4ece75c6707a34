/*
 * Feeds JSON text to ListItemReply and compares one field of the resulting TitleEntity for each
 * data row. The item under test is spliced into a fixed reply with one group, so a row runs the
 * whole path from reply text to group, to items, to record. The second pair of functions checks
 * just whether a reply is taken to hold groups. Both pairs work on text alone and set up neither
 * portal nor database.
 */
#include "TestRegistry.h"

#include "columns/ListItemReply.h"

#include <QTest>

// Turning the items of a list reply into list-item records.
class ListItemReplyDataTest : public QObject
{
    Q_OBJECT

private slots:
    void itemValuesBecomeFields_data()
    {
        QTest::addColumn<QString>("itemJson");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // "<absent>" for no value

        QTest::newRow("text is copied") << R"({"titletext":"山河资源部召开新闻发布会"})" << "strInfoTitle" << "山河资源部召开新闻发布会";
        // A null pin and a missing pin give different results, "0" against no value, so a reader
        // that folds the two together fails on this row or the next. The order number follows the
        // same rule.
        QTest::newRow("null pin sorts as 0") << R"({"topid":null})" << "strTopId" << "0";
        QTest::newRow("missing pin stays absent") << R"({})" << "strTopId" << "<absent>";
        QTest::newRow("null order number is 0") << R"({"orderid":null})" << "strOrderId" << "0";
        QTest::newRow("missing order number") << R"({"titleid":"1"})" << "strOrderId" << "<absent>";
        // titlesubtext alone decides the summary: null there gives no value although subtitle has
        // text, and in the next row a null subtitle leaves the summary standing.
        QTest::newRow("null summary, whatever the sub-title") << R"({"subtitle":"副标题","titlesubtext":null})" << "strInfoSubtext" << "<absent>";
        QTest::newRow("null sub-title keeps the summary") << R"({"subtitle":null,"titlesubtext":"摘要"})" << "strInfoSubtext" << "摘要";
        // The value is beyond 32 bits and has to come out as plain digits, not in a form such as
        // 1.4186304e+12.
        QTest::newRow("a time in milliseconds as a number") << R"({"time":1418630400000})" << "strInfoTime" << "1418630400000";
        QTest::newRow("a numeric id") << R"({"titleid":123})" << "strInfoId" << "123";
        // A nested object is not turned into its JSON text; the field simply has no value.
        QTest::newRow("an object where text belongs") << R"({"titletext":{"a":1}})" << "strInfoTitle" << "<absent>";
        QTest::newRow("address is the place name") << R"({"address":"青岚市澄溪区"})" << "strPoiName" << "青岚市澄溪区";
        QTest::newRow("zname is the target name") << R"({"zname":"政策法规"})" << "ztname" << "政策法规";
        // The fixed group carries resourceid 12 and resname 要闻, so the item's own 99 here, and 别的
        // in the next row, are passed over.
        QTest::newRow("the group's id wins") << R"({"resourceid":"99"})" << "strInfoResourceId" << "12";
        QTest::newRow("the group's name is the source list") << R"({"resname":"别的"})" << "strInfoFrom" << "要闻";
        QTest::newRow("never read from a reply") << R"({"infoisread":"YES"})" << "strInfoIsRead" << "<absent>";
    }

    void itemValuesBecomeFields()
    {
        QFETCH(QString, itemJson);
        QFETCH(QString, field);
        QFETCH(QString, expected);

        // The item takes the place of %1: {"topid":null} gives "resourcetitle":[{"topid":null}]
        // inside group 12.
        const QString reply = QStringLiteral(R"({"resource":[{"resourceid":"12","resname":"要闻","flag":"f","resourcetitle":[%1]}]})").arg(itemJson);
        const std::optional<QVariantList> groups = ListItemReply::resourceGroups(reply);
        // Ends the function on an empty optional, before the dereference below.
        QVERIFY(groups);
        const QVariantMap group = groups->value(0).toMap();
        const TitleEntity record = ListItemReply::titleEntity(ReplyObject(group), ReplyObject(ListItemReply::items(group)->value(0)));
        // Lets a data row pick a record field by its name. A row for a field not listed here needs
        // an entry first.
        const QHash<QString, TitleEntity::Text> fields{
            {QStringLiteral("strInfoId"), record.strInfoId},         {QStringLiteral("strInfoTitle"), record.strInfoTitle},
            {QStringLiteral("strTopId"), record.strTopId},           {QStringLiteral("strOrderId"), record.strOrderId},
            {QStringLiteral("strInfoSubtext"), record.strInfoSubtext}, {QStringLiteral("strInfoTime"), record.strInfoTime},
            {QStringLiteral("strPoiName"), record.strPoiName},       {QStringLiteral("ztname"), record.ztname},
            {QStringLiteral("strInfoResourceId"), record.strInfoResourceId}, {QStringLiteral("strInfoFrom"), record.strInfoFrom},
            {QStringLiteral("strInfoIsRead"), record.strInfoIsRead},
        };
        // Without this check a misspelt field name would yield an empty optional, and a row
        // expecting "<absent>" would pass for the wrong reason.
        QVERIFY(fields.contains(field));
        // An empty string stays different from no value, because just a missing one becomes the
        // marker.
        QCOMPARE(fields.value(field).value_or(QStringLiteral("<absent>")), expected);
    }

    void repliesWithoutGroups_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("hasGroups");
        // The presence of errorCode rules the reply out, even with the value "0" and a usable
        // resource array beside it.
        QTest::newRow("errorCode next to resource") << R"({"errorCode":"0","resource":[{"resourcetitle":[]}]})" << false;
        QTest::newRow("broken JSON") << "{\"resource\": [{\"id\": " << false;
        QTest::newRow("no resource") << R"({"flag":"1"})" << false;
        QTest::newRow("resource is null") << R"({"resource":null})" << false;
        // The top level has to be an object; a resource inside an array's element does not count.
        QTest::newRow("an array at the top") << R"([{"resource":[]}])" << false;
        // An empty array still counts as groups: the optional holds a list of length zero, unlike
        // the null and missing cases above.
        QTest::newRow("empty resource") << R"({"resource":[]})" << true;
    }

    void repliesWithoutGroups()
    {
        QFETCH(QString, reply);
        QFETCH(bool, hasGroups);
        QCOMPARE(ListItemReply::resourceGroups(reply).has_value(), hasGroups);
    }
};

PORTAL_TEST(ListItemReplyDataTest)
#include "ListItemReplyDataTest.moc"
