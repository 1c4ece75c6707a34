/*
 * Stores and reads SUBLIST rows, using one table of column names and entity members for both
 * directions. The three finders share select, which builds the SQL and turns each row into an
 * entity; they differ in key column, ordering and whether they keep just the first result.
 * SubscribeService clears and refills the table through cleanResource and doInsert when the
 * catalogue changes.
 */
#include "personal/SubListDao.h"

#include "util/Console.h"
#include "util/RecordColumns.h"

namespace {

// topid is left out: it is no column of SUBLIST.
const RecordColumn<SubListEntity> subListColumns[] = {
    {"resourceid", &SubListEntity::resourceid}, {"resourcename", &SubListEntity::resourcename},
    {"resourcetype", &SubListEntity::resourcetype}, {"commontype", &SubListEntity::commontype},
    {"hudongtype", &SubListEntity::hudongtype}, {"hudongurl", &SubListEntity::hudongurl},
    {"weibotype", &SubListEntity::weibotype}, {"cateimgurl", &SubListEntity::cateimgurl},
    {"islogin", &SubListEntity::islogin}, {"orderid", &SubListEntity::orderid},
    {"parid", &SubListEntity::parid}, {"classid", &SubListEntity::classid},
    {"bannerid", &SubListEntity::bannerid},
};

} // namespace

bool SubListDao::doInsert(const SubListEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("SUBLIST"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, subListColumns, entity);
    const bool done = doExecute(sqlTemplate);
    if (!done)
        Console::write(QStringLiteral("SUBLIST doInsert exception:%1").arg(QStringLiteral("the column was not stored")));
    return done;
}

bool SubListDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE  FROM SUBLIST WHERE 1=1 "), QVariantList());
}

// An absent key drops the WHERE clause, so all rows come back; an empty string is still a key and
// is compared.
QList<SubListEntity> SubListDao::select(const QString &keyColumn, const std::optional<QString> &key, bool ordered)
{
    // The names must stay in step with subListColumns: a column added to one has to be added to
    // the other.
    QString sql = QStringLiteral("SELECT resourceid,resourcename,resourcetype,commontype,hudongtype,hudongurl,weibotype,cateimgurl,"
                                 "islogin,orderid,parid,classid,bannerid FROM SUBLIST ");
    QVariantList args;
    if (key) {
        // The column name is spliced in because SQL cannot bind identifiers, so callers must pass
        // fixed names; the value is bound. For class id 7, findSublistArray gets WHERE classid = ?
        // ORDER BY orderid asc, with 7 as the argument.
        sql += QStringLiteral(" WHERE %1 = ?").arg(keyColumn);
        args.append(*key);
    }
    if (ordered)
        sql += QStringLiteral(" ORDER BY orderid asc ");
    QList<SubListEntity> records;
    for (const Row &row : executeQuery(sql, args))
        records.append(RecordColumns::read(row, subListColumns));
    return records;
}

std::optional<SubListEntity> SubListDao::findSubListDao(const std::optional<QString> &resourceId)
{
    const QList<SubListEntity> found = select(QStringLiteral("resourceid"), resourceId, true);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

std::optional<SubListEntity> SubListDao::findOfMySubList(const std::optional<QString> &resourceId)
{
    const QList<SubListEntity> found = select(QStringLiteral("resourceid"), resourceId, false);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

QList<SubListEntity> SubListDao::findSublistArray(const std::optional<QString> &classId)
{
    return select(QStringLiteral("classid"), classId, true);
}
