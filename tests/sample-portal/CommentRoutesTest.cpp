#include "TestHarness.h"
#include "TestRegistry.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

// The portal's comments: the pages of commentlist.do, the praise marks in them, and what
// commentadd.do keeps.
class CommentRoutesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void pagesFollowTheAnchor_data()
    {
        QTest::addColumn<QString>("titleid");
        QTest::addColumn<QString>("ctype");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("commentid");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("ids"); // first and last id of the page, or none
        QTest::addColumn<int>("count");
        QTest::newRow("first page, newest first") << "101001" << "1" << "0" << "0" << "20" << QStringList{"101001026", "101001007"} << 20;
        QTest::newRow("first page whatever the anchor") << "101001" << "1" << "0" << "101001020" << "20" << QStringList{"101001026", "101001007"} << 20;
        QTest::newRow("the rest after the anchor") << "101001" << "1" << "1" << "101001007" << "20" << QStringList{"101001006", "101001001"} << 6;
        QTest::newRow("nothing after the last") << "101001" << "1" << "1" << "101001001" << "20" << QStringList() << 0;
        QTest::newRow("an anchor not among them") << "101001" << "1" << "1" << "555" << "20" << QStringList() << 0;
        QTest::newRow("page size as asked") << "101010" << "1" << "0" << "0" << "5" << QStringList{"101010045", "101010041"} << 5;
        QTest::newRow("no page size: 20") << "101010" << "1" << "" << "" << "" << QStringList{"101010045", "101010026"} << 20;
        QTest::newRow("an article without comments") << "101005" << "1" << "0" << "0" << "20" << QStringList() << 0;
        QTest::newRow("not an article") << "101002" << "1" << "0" << "0" << "20" << QStringList() << 0;
        QTest::newRow("a report of the same id") << "101001" << "2" << "0" << "0" << "20" << QStringList() << 0;
        QTest::newRow("no such item") << "999999" << "1" << "0" << "0" << "20" << QStringList() << 0;
    }

    void pagesFollowTheAnchor()
    {
        QFETCH(QString, titleid);
        QFETCH(QString, ctype);
        QFETCH(QString, type);
        QFETCH(QString, commentid);
        QFETCH(QString, page);
        QFETCH(QStringList, ids);
        QFETCH(int, count);
        const QJsonArray comments = list(QStringLiteral("device-a"), titleid, ctype, type, commentid, page);
        QCOMPARE(comments.size(), count);
        if (count == 0)
            return;
        QCOMPARE((QStringList{idOf(comments.first()), idOf(comments.last())}), ids);
        // Every comment carries every key, as text; the same item reads the same again.
        for (const QJsonValue &comment : comments) {
            const QJsonObject object = comment.toObject();
            QCOMPARE(object.keys(), (QStringList{"address", "clienttype", "commentid", "context", "goodnum", "infotime", "isgood",
                                                 "name", "nameimage"}));
            for (const QJsonValue &value : object)
                QVERIFY(value.isString());
            QCOMPARE(object.value("isgood").toString(), QStringLiteral("false"));
            QVERIFY(!object.value("context").toString().isEmpty());
        }
        QCOMPARE(list(QStringLiteral("device-b"), titleid, ctype, type, commentid, page), comments);
    }

    void aPraiseCountsForAllAndMarksTheDevice()
    {
        const QJsonObject before = list(QStringLiteral("device-a"), QStringLiteral("101001")).first().toObject();
        const QString commentid = before.value("commentid").toString();
        const int goodnum = before.value("goodnum").toString().toInt();
        QCOMPARE(answer("goodadd.do", {{"uuid", "device-a"}, {"titleid", commentid}, {"type", "3"}, {"resourceid", "101"}}).value("result"),
                 QJsonValue("true"));

        const QJsonObject praiser = list(QStringLiteral("device-a"), QStringLiteral("101001")).first().toObject();
        const QJsonObject other = list(QStringLiteral("device-b"), QStringLiteral("101001")).first().toObject();
        QCOMPARE(praiser.value("isgood").toString(), QStringLiteral("true"));
        QCOMPARE(other.value("isgood").toString(), QStringLiteral("false"));
        QCOMPARE(praiser.value("goodnum").toString(), QString::number(goodnum + 1));
        QCOMPARE(other.value("goodnum").toString(), QString::number(goodnum + 1));
        // A praise of another kind under the same id is no comment's.
        const QString second = idOf(list(QStringLiteral("device-c"), QStringLiteral("101001")).at(1));
        QCOMPARE(answer("goodadd.do", {{"uuid", "device-c"}, {"titleid", second}, {"type", "1"}}).value("result"), QJsonValue("true"));
        QCOMPARE(list(QStringLiteral("device-c"), QStringLiteral("101001")).at(1).toObject().value("isgood").toString(), QStringLiteral("false"));
    }

    void aSignedInWritersCommentIsListedAtOnceAGuestsIsHeld()
    {
        const QJsonObject published = post({{"context", "写得好"}, {"resourceid", "101"}, {"titleid", "101001"}, {"ctype", "1"},
                                            {"lgname", "u1001"}, {"address", "青岚市"}, {"clienttype", "2"}});
        QCOMPARE(published, (QJsonObject{{"result", "true"}, {"autoaudit", "true"}}));
        const QJsonObject held = post({{"context", "游客的看法"}, {"resourceid", "101"}, {"titleid", "101001"}, {"ctype", "1"},
                                       {"lgname", ""}, {"address", ""}, {"clienttype", "2"}});
        QCOMPARE(held, (QJsonObject{{"result", "true"}, {"autoaudit", "false"}}));

        const QJsonArray comments = list(QStringLiteral("device-a"), QStringLiteral("101001"));
        QCOMPARE(comments.size(), 20);
        const QJsonObject newest = comments.first().toObject();
        QCOMPARE(newest.value("context").toString(), QStringLiteral("写得好"));
        QCOMPARE(newest.value("name").toString(), QStringLiteral("u1001"));
        QCOMPARE(newest.value("address").toString(), QStringLiteral("青岚市"));
        QCOMPARE(newest.value("clienttype").toString(), QStringLiteral("2"));
        QCOMPARE(newest.value("goodnum").toString(), QStringLiteral("0"));
        QVERIFY(qAbs(newest.value("infotime").toString().toLongLong() - QDateTime::currentMSecsSinceEpoch()) < 60000);
        QCOMPARE(idOf(comments.at(1)), QStringLiteral("101001026"));
        for (const QJsonValue &comment : comments)
            QVERIFY(comment.toObject().value("context").toString() != QStringLiteral("游客的看法"));
        // The comment count follows the list.
        QCOMPARE(answer("infocount.do", {{"uuid", "device-a"}, {"titleid", "101001"}, {"type", "1"}}).value("commentnum").toString(),
                 QStringLiteral("27"));

        // A report's comment is listed under its own kind only.
        QCOMPARE(post({{"context", "已经处理了"}, {"titleid", "7001"}, {"ctype", "2"}, {"lgname", "u1001"}}).value("autoaudit"), QJsonValue("true"));
        QCOMPARE(list(QStringLiteral("device-a"), QStringLiteral("7001"), QStringLiteral("2")).size(), 1);
        QCOMPARE(list(QStringLiteral("device-a"), QStringLiteral("7001"), QStringLiteral("1")).size(), 0);
    }

    void aPostWithoutTextOrItemIsTurnedDown_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("titleid");
        QTest::newRow("no text") << "" << "101001";
        QTest::newRow("no item") << "写得好" << "";
    }

    void aPostWithoutTextOrItemIsTurnedDown()
    {
        QFETCH(QString, context);
        QFETCH(QString, titleid);
        QCOMPARE(post({{"context", context}, {"titleid", titleid}, {"ctype", "1"}, {"lgname", "u1001"}}), (QJsonObject{{"result", "false"}}));
        QCOMPARE(idOf(list(QStringLiteral("device-a"), QStringLiteral("101001")).first()), QStringLiteral("101001026"));
    }

private:
    using Fields = QList<QPair<QString, QString>>;

    QJsonObject answer(const char *interface, const Fields &fields)
    {
        const PostedRequest request{QStringLiteral("/app/interfaces/") + QString::fromLatin1(interface), "POST", fields, {}, {}};
        return QJsonDocument::fromJson(m_harness->portal().replyFor(request).body).object();
    }

    QJsonObject post(const Fields &fields) { return answer("commentadd.do", fields); }

    QJsonArray list(const QString &uuid, const QString &titleid, const QString &ctype = QStringLiteral("1"),
                    const QString &type = QStringLiteral("0"), const QString &commentid = QStringLiteral("0"),
                    const QString &page = QStringLiteral("20"))
    {
        return answer("commentlist.do",
                      {{"uuid", uuid}, {"commentid", commentid}, {"titleid", titleid}, {"ctype", ctype}, {"page", page}, {"type", type}})
            .value("infolist")
            .toArray();
    }

    static QString idOf(const QJsonValue &comment) { return comment.toObject().value("commentid").toString(); }

    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(CommentRoutesTest)
#include "CommentRoutesTest.moc"
