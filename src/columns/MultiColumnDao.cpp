/*
 * Builds the statements for the COLUMN table and runs them through the helpers inherited from
 * BaseDAO. One table of column and field pairs drives reading, inserting and updating, so the
 * three agree on which field belongs to which column. The existence checks differ in scope:
 * checkSame() searches the whole table, isNewInGroup() a single parid.
 */
#include "columns/MultiColumnDao.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

// COLUMN's columns in select and insert order, with the field each one holds.
const RecordColumn<MultiColumnEntity> columnTableColumns[] = {
    {"resourceid", &MultiColumnEntity::resourceId}, {"resourcename", &MultiColumnEntity::resourceName},
    {"resourcetype", &MultiColumnEntity::resourceType}, {"cateimgurl", &MultiColumnEntity::cateimgUrl},
    {"islogin", &MultiColumnEntity::visit},           {"orderid", &MultiColumnEntity::orderid},
    {"hudongtype", &MultiColumnEntity::hudongtype},   {"parid", &MultiColumnEntity::parentsID},
    {"hudongurl", &MultiColumnEntity::hudongurl},     {"commontype", &MultiColumnEntity::commontype},
    {"bannerid", &MultiColumnEntity::bannerid},
};

} // namespace

QList<MultiColumnEntity> MultiColumnDao::findResourceByFirstParesId(const QString &groupId)
{
    // The selected columns repeat columnTableColumns, from which read() fills the entity, so a
    // column added to one must be added to the other.
    const Rows rows = executeQuery(
        QStringLiteral("SELECT resourceid,resourcename,resourcetype,cateimgurl,islogin,orderid,hudongtype,parid,"
                       "hudongurl,commontype,bannerid FROM COLUMN WHERE parid= ? "),
        QVariantList{groupId});
    QList<MultiColumnEntity> subColumns;
    for (const Row &row : rows)
        subColumns.append(RecordColumns::read(row, columnTableColumns));
    return subColumns;
}

bool MultiColumnDao::doInsert(const MultiColumnEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("COLUMN"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, columnTableColumns, entity);
    return doExecute(sqlTemplate);
}

bool MultiColumnDao::cleanResource(const std::optional<QString> &groupId)
{
    QString sql = QStringLiteral("DELETE  FROM COLUMN WHERE 1=1 ");
    QVariantList args;
    // Tests presence, not content: an empty id deletes only the rows whose PARID is the empty
    // string, while an absent one leaves the statement without a condition and clears the table.
    if (groupId) {
        sql += QStringLiteral("AND PARID = ? ");
        args.append(*groupId);
    }
    return executeUpdate(sql, args);
}

bool MultiColumnDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE FROM COLUMN"), QVariantList());
}

bool MultiColumnDao::doUpdate(const MultiColumnEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("COLUMN"), SqlTemplate::UpdateMode);
    // Blank fields are left out, so an update cannot empty a column: an entity holding only
    // resourceId "12" and orderid "3" writes those two and keeps the row's other nine.
    RecordColumns::addNonBlank(sqlTemplate, columnTableColumns, entity);
    // The id alone selects the rows, so the same id stored under several groups is updated in each
    // of them. A missing id is bound as NULL, which "=" never matches, and nothing is updated.
    sqlTemplate.addWhere(QStringLiteral("resourceid=?"), {Values::orNil(entity.resourceId)});
    return doExecute(sqlTemplate);
}

bool MultiColumnDao::checkSame(const MultiColumnEntity &entity)
{
    QString sql = QStringLiteral("SELECT resourceid FROM COLUMN WHERE 1=1 ");
    QVariantList args;
    // By the id's text: ids that are not numbers are as real as numeric ones.
    if (!StringUtil::isEmpty(entity.resourceId, false)) {
        sql += QStringLiteral("AND resourceid = ? ");
        args.append(*entity.resourceId);
    }
    // With a blank id the query has no condition and may find unrelated rows, so isNew() is given
    // the id as well.
    return isNew(entity.resourceId, sql, args);
}

bool MultiColumnDao::isNewInGroup(const MultiColumnEntity &entity)
{
    // "IS" so that a sub-column without a group finds its like.
    return isNew(entity.resourceId, QStringLiteral("SELECT resourceid FROM COLUMN WHERE parid IS ? AND resourceid = ?"),
                 {Values::orNil(entity.parentsID), Values::orNil(entity.resourceId)});
}

bool MultiColumnDao::deleteById(int resourceId)
{
    return executeUpdate(QStringLiteral("DELETE FROM COLUMN WHERE resourceid = ?"), QVariantList{resourceId});
}
