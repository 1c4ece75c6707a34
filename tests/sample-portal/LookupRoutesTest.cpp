#include "TestHarness.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The lookup server's interfaces and the portal's registration lookup page.
class LookupRoutesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHarness> m_harness;

    RouteReply ask(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        return m_harness->portal().replyFor({path, "POST", fields, {}, {}});
    }
    QJsonDocument askJson(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        return QJsonDocument::fromJson(ask(path, fields).body);
    }

    static QStringList idsOf(const QJsonArray &rows, const QString &key)
    {
        QStringList ids;
        for (const QJsonValue &row : rows)
            ids.append(row.toObject().value(key).toString());
        return ids;
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void loginsAnswerTheAccountOrTheError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::newRow("fund") << "/Interface/GJJCX/GJJCX.jsp" << "000000200001" << "123456" << "林晓岚";
        QTest::newRow("fund, all zero") << "/Interface/GJJCX/GJJCX.jsp" << "310100200002" << "654321" << "周明远";
        QTest::newRow("fund, wrong password") << "/Interface/GJJCX/GJJCX.jsp" << "000000200001" << " 123456" << "";
        QTest::newRow("social security") << "/Interface/SBCX/SBCX.jsp" << "000000300001" << "888888" << "林晓岚";
        QTest::newRow("social security, unknown") << "/Interface/SBCX/SBCX.jsp" << "x" << "888888" << "";
    }

    void loginsAnswerTheAccountOrTheError()
    {
        QFETCH(QString, path);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, name);
        const QJsonObject reply = askJson(path, {{"account", account}, {"password", password}}).object();
        if (name.isEmpty()) {
            QCOMPARE(reply, (QJsonObject{{"errorMsg", "账号或密码错误"}}));
            return;
        }
        QCOMPARE(reply.value("name").toString(), name);
        QVERIFY(!reply.contains("password"));
    }

    // Pages after the anchor: the whole reply first, then only the rows.
    void historiesPageAfterTheAnchor_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("total");
        QTest::newRow("fund") << "/Interface/GJJCX/GJJZH.jsp" << "accumulationid" << "GJ2001" << 22;
        QTest::newRow("loan") << "/Interface/GJJCX/GJJDKZH.jsp" << "loanid" << "DK3001" << 18;
    }

    void historiesPageAfterTheAnchor()
    {
        QFETCH(QString, path);
        QFETCH(QString, idField);
        QFETCH(QString, id);
        QFETCH(int, total);
        QStringList seen;
        QString anchor;
        for (int page = 0; page < 5; ++page) {
            const QJsonObject reply = askJson(path, {{idField, id}, {"max_id", anchor}, {"pagesize", "8"}}).object();
            QCOMPARE(reply.contains("from"), page == 0);
            const QJsonArray rows = reply.value("accountinfo").toArray();
            QVERIFY(rows.size() <= 8);
            if (rows.isEmpty())
                break;
            seen += idsOf(rows, "accumulationid");
            anchor = seen.last();
        }
        QCOMPARE(seen.size(), total);
        QCOMPARE(seen.removeDuplicates(), 0);
    }

    void hotlinesListCategoriesOrganisationsAndDetails()
    {
        const QJsonArray categories = askJson("/Interface/HMT/HMTCX.jsp", {{"resourceid", "1"}}).array();
        QCOMPARE(categories.size(), 8);
        QVERIFY(categories.first().toObject().value("itemimage").toString().startsWith(m_harness->portalUrl()));

        QStringList listed;
        QString anchor;
        for (;;) {
            const QJsonArray page = askJson("/Interface/HMT/HMTList.jsp", {{"itemid", "1"}, {"max_id", anchor}, {"pagesize", "8"}}).array();
            if (page.isEmpty())
                break;
            listed += idsOf(page, "telephoneid");
            anchor = listed.last();
        }
        QCOMPARE(listed.size(), 13);
        QVERIFY(askJson("/Interface/HMT/HMTList.jsp", {{"itemid", "8"}}).array().isEmpty());

        const QJsonObject trailing = askJson("/Interface/HMT/HMTArtical.jsp", {{"telephoneid", "T003"}}).object();
        QVERIFY(trailing.value("telephonenumber").toString().endsWith(QLatin1Char(',')));
        const QJsonObject withPage = askJson("/Interface/HMT/HMTArtical.jsp", {{"telephoneid", "T001"}}).object();
        QCOMPARE(withPage.value("telephoneurl").toString(), m_harness->portalUrl() + "/lookups/hotline/T001.html");
        QVERIFY(askJson("/Interface/HMT/HMTArtical.jsp", {{"telephoneid", "T002"}}).object().value("telephoneurl").toString().isEmpty());
        const RouteReply page = ask("/lookups/hotline/T001.html", {});
        QCOMPARE(page.status, 200);
        QVERIFY(QString::fromUtf8(page.body).contains("<title>山河市政务服务中心</title>"));
        QCOMPARE(ask("/lookups/hotline/T002.html", {}).status, 404);
    }

    // The search form finds registrations by kind and words, and shows what was typed escaped.
    void mineralSearchFiltersAndEscapes()
    {
        const QString form = QString::fromUtf8(ask("/mail/mineral/index.do", {}).body);
        QVERIFY(form.contains("<form method=\"post\""));
        QVERIFY(!form.contains("id=\"count\""));

        const QString all = QString::fromUtf8(ask("/mail/mineral/index.do", {{"kind", "探矿权"}}).body);
        QVERIFY(all.contains("共找到 10 条登记"));
        QCOMPARE(all.count("<th>许可证号</th>"), 10);
        for (const char *caption : {"项目名称", "探矿权人", "勘察单位", "勘查矿种", "有效期", "极值坐标", "面积", "地理位置", "发证机关"})
            QVERIFY(all.contains(QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(caption))));

        const QString narrowed = QString::fromUtf8(ask("/mail/mineral/index.do", {{"kind", "采矿权"}, {"holder", "石门"}}).body);
        QVERIFY(narrowed.contains("共找到 2 条登记"));

        const QString typed = QString::fromUtf8(ask("/mail/mineral/index.do", {{"kind", "采矿权"}, {"project", "\"><script>x</script>"}}).body);
        QVERIFY(!typed.contains("<script>"));
        QVERIFY(typed.contains("&quot;&gt;&lt;script&gt;"));
        QVERIFY(typed.contains("共找到 0 条登记"));
    }
};

PORTAL_TEST(LookupRoutesTest)
#include "LookupRoutesTest.moc"
