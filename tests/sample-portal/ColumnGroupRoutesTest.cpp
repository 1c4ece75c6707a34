#include "HarnessTest.h"
#include "TestRegistry.h"

#include "shell/CatalogueRouter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <variant>

namespace {

const QString catesPath = QStringLiteral("/app/interfaces/cates.do");

QJsonObject groupReply(SamplePortal &portal, const QString &groupId)
{
    const RouteReply reply = portal.replyFor({.path = catesPath, .fields = {{QStringLiteral("cateid"), groupId}}});
    return QJsonDocument::fromJson(reply.body).object();
}

// The ids of the entries of a JSON array of the file whose key holds the value.
QStringList idsWhere(const SampleData &data, const QString &file, const QString &arrayKey, const QString &idKey, const QString &key,
                     const QString &value)
{
    const QVariant parsed = data.json(file);
    const QVariantList entries = arrayKey.isEmpty() ? parsed.toList() : parsed.toMap().value(arrayKey).toList();
    QStringList ids;
    for (const QVariant &entry : entries) {
        if (entry.toMap().value(key).toString() == value)
            ids.append(entry.toMap().value(idKey).toString());
    }
    return ids;
}

} // namespace

// cates.do answers every column group a client is sent to: the home menu's, the subscription
// catalogue's and the component catalogue's, and every group nested in one of them.
class ColumnGroupRoutesTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void everyNamedGroupHasItsSubColumns_data()
    {
        QTest::addColumn<QString>("groupId");
        const SampleData data;
        const QStringList menuGroups = idsWhere(data, QStringLiteral("shell/first.json"), QStringLiteral("channels"), QStringLiteral("id"),
                                                QStringLiteral("coltype"), QStringLiteral("1"));
        QVERIFY(!menuGroups.isEmpty());
        for (const QString &id : menuGroups)
            QTest::newRow(qPrintable(QStringLiteral("home menu ") + id)) << id;
        const QStringList subscribable = idsWhere(data, QStringLiteral("subscriptions/catalogue.json"), QStringLiteral("resource"),
                                                  QStringLiteral("resourceid"), QStringLiteral("resourcetype"), QStringLiteral("1"));
        QVERIFY(!subscribable.isEmpty());
        for (const QString &id : subscribable)
            QTest::newRow(qPrintable(QStringLiteral("subscriptions ") + id)) << id;
        const std::optional<CatalogueRoute> sample = CatalogueRouter::route(QStringLiteral("多级栏目"), QRectF());
        QVERIFY(sample && std::holds_alternative<BaseMultiColumnViewControllerArgs>(*sample));
        QTest::newRow("component catalogue") << std::get<BaseMultiColumnViewControllerArgs>(*sample).resourceId;
    }

    // The group's own sub-columns, and those of the groups nested in it (each under its own
    // parent id), so that a nested group opens from what a client has cached.
    void everyNamedGroupHasItsSubColumns()
    {
        QFETCH(QString, groupId);
        const QJsonObject reply = groupReply(m_harness->portal(), groupId);
        QVERIFY(!reply.contains(QStringLiteral("errorCode")));
        QVERIFY(!reply.value(QStringLiteral("flag")).toString().isEmpty());
        const QJsonArray columns = reply.value(QStringLiteral("resource")).toArray();
        QStringList parents;
        QStringList nested;
        for (const QJsonValue &value : columns) {
            const QJsonObject column = value.toObject();
            QVERIFY(!column.value(QStringLiteral("resourcename")).toString().isEmpty());
            parents.append(column.value(QStringLiteral("parid")).toString());
            if (column.value(QStringLiteral("resourcetype")).toString() == QLatin1String("1"))
                nested.append(column.value(QStringLiteral("resourceid")).toString());
        }
        QVERIFY(parents.contains(groupId));
        for (const QString &parent : parents)
            QVERIFY2(parent == groupId || nested.contains(parent), qPrintable(parent));
        for (const QString &group : nested)
            QVERIFY2(parents.contains(group), qPrintable(group + QStringLiteral(" is nested but empty")));
    }
};

PORTAL_TEST(ColumnGroupRoutesTest)
#include "ColumnGroupRoutesTest.moc"
