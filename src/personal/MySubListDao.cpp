/*
 * Stores and looks up the rows of MYSUBLIST by resourceid. checkSame and findResource share one
 * presence query but answer differently for a blank id: the first says not to store it, the second
 * that it is not subscribed. To pin a column, a caller passes the result of getMAXorderid to
 * nextRank and writes the new rank with doUpdate.
 */
#include "personal/MySubListDao.h"

#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

const QString presence = QStringLiteral("SELECT RESOURCEID FROM MYSUBLIST WHERE 1=1 AND RESOURCEID = ? ");

} // namespace

bool MySubListDao::doInsert(const MySubListEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MYSUBLIST"), SqlTemplate::InsertMode);
    sqlTemplate.addField(QStringLiteral("resourceid"), entity.resourceid);
    sqlTemplate.addField(QStringLiteral("oprtime"), entity.oprtime);
    // A failure is logged and also returned, so the caller still has to handle it.
    const bool done = doExecute(sqlTemplate);
    if (!done)
        Console::write(QStringLiteral("MYSUBLIST doInsert exception:%1").arg(QStringLiteral("the subscription was not stored")));
    return done;
}

bool MySubListDao::doUpdate(const MySubListEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MYSUBLIST"), SqlTemplate::UpdateMode);
    // A blank rank is left out of the update, so it cannot overwrite a stored one.
    if (!StringUtil::isEmpty(entity.topid, true))
        sqlTemplate.addField(QStringLiteral("topid"), entity.topid);
    sqlTemplate.addWhere(QStringLiteral("resourceid=?"), {Values::orNil(entity.resourceid)});
    const bool done = doExecute(sqlTemplate);
    if (!done)
        Console::write(QStringLiteral("MYSUBLIST doUpdate exception:%1").arg(QStringLiteral("the pin rank was not stored")));
    return done;
}

bool MySubListDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE  FROM MYSUBLIST WHERE 1=1 "), QVariantList());
}

bool MySubListDao::checkSame(const MySubListEntity &entity)
{
    // The query needs a plain text to bind, while isNew receives the optional itself to judge
    // whether there is an id.
    const QString id = entity.resourceid.value_or(QString());
    return isNew(entity.resourceid, presence, QVariantList{id});
}

bool MySubListDao::findResource(const QString &resourceId)
{
    if (StringUtil::isEmpty(resourceId, true))
        return true;
    // The answer runs opposite to the name: finding a row gives false.
    return executeQuery(presence, QVariantList{resourceId}).isEmpty();
}

QList<MySubListEntity> MySubListDao::findTitles()
{
    QList<MySubListEntity> records;
    // The selected columns must stay in the order of the entity's fields, because each row is read
    // by position.
    for (const Row &row : executeQuery(QStringLiteral("SELECT RESOURCEID,TOPID,OPRTIME FROM MYSUBLIST ORDER BY topid desc,  OPRTIME desc"),
                                       QVariantList()))
        records.append({Values::text(row.value(0)), Values::text(row.value(1)), Values::text(row.value(2))});
    return records;
}

bool MySubListDao::cleanOFList(const QString &resourceId)
{
    if (StringUtil::isEmpty(resourceId, true))
        return false;
    return executeUpdate(QStringLiteral("DELETE  FROM MYSUBLIST WHERE RESOURCEID = ? "), QVariantList{resourceId});
}

std::optional<MySubListEntity> MySubListDao::getMAXorderid()
{
    // MAX over an empty table still yields one row holding NULL, so an empty table gives a record
    // without a topid; nullopt is left for a query that returns no row.
    const Rows rows = executeQuery(QStringLiteral("SELECT MAX(topid) FROM MYSUBLIST"), QVariantList());
    if (rows.isEmpty())
        return std::nullopt;
    MySubListEntity highest;
    highest.topid = Values::text(rows.first().value(0));
    return highest;
}

QString MySubListDao::nextRank(const std::optional<MySubListEntity> &highest)
{
    // A missing record and a missing topid are treated alike. A highest rank of "4" gives "5",
    // returned as text like the topid field.
    const QString rank = highest ? highest->topid.value_or(QString()) : QString();
    return QString::number(Values::intValue(rank) + 1);
}
