/*
 * Keeps the favourites in the COLLECTION table by way of BaseDAO's query and update calls. Saving
 * and listing each work from a table that pairs a column name with an entity field, and
 * RecordColumns moves the values across. The two tables are separate, so a new column that should
 * be both saved and shown has to be added to both.
 */
#include "reading/CollectionDao.h"

#include "util/RecordColumns.h"
#include "util/SqlTemplate.h"
#include "util/StringUtil.h"

// Answers whether the id is still free, not whether it was found: with only "12" saved, "12" gives
// false and "13" gives true.
bool CollectionDao::checksame(const QString &infoId)
{
    // Answered without a query. A true here does not mean the item can be saved, since doInsert
    // refuses an empty id.
    if (infoId.isEmpty())
        return true;
    return executeQuery(QStringLiteral("SELECT INFOID FROM COLLECTION WHERE 1=1 AND INFOID = ? "), QVariantList{infoId}).isEmpty();
}

// Does not look for an existing row itself; a caller that wants one row per item has to ask
// checksame first.
bool CollectionDao::doInsert(const CollectionEntity &entity)
{
    if (StringUtil::isEmpty(entity.strInfoId, false))
        return false;
    // Each name must be a real column of COLLECTION. They do not all follow the field names:
    // strSubtitle goes to infosubtitle and strPoiName to poiname.
    const RecordColumn<CollectionEntity> columns[] = {
        {"infoid", &CollectionEntity::strInfoId},
        {"inforesourceid", &CollectionEntity::strInfoResourceId},
        {"infotitle", &CollectionEntity::strInfoTitle},
        {"infofrom", &CollectionEntity::strInfoFrom},
        {"infopic", &CollectionEntity::strInfoPic},
        {"infosubtext", &CollectionEntity::strInfoSubtext},
        {"infotime", &CollectionEntity::strInfoTime},
        {"infotitleurl", &CollectionEntity::strInfoTitleUrl},
        {"infosubtitle", &CollectionEntity::strSubtitle},
        {"poilocation", &CollectionEntity::strPoiLocation},
        {"poitype", &CollectionEntity::strPoiType},
        {"poiname", &CollectionEntity::strPoiName},
        {"source", &CollectionEntity::strSource},
        {"orderid", &CollectionEntity::strOrderId},
        {"topid", &CollectionEntity::strTopId},
        {"ztname", &CollectionEntity::ztname},
        {"ztid", &CollectionEntity::ztid},
        {"infoType", &CollectionEntity::infoType},
        {"listType", &CollectionEntity::listType},
        {"collectionTime", &CollectionEntity::collectionTime},
    };
    SqlTemplate sqlTemplate(QStringLiteral("COLLECTION"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, columns, entity);
    return doExecute(sqlTemplate);
}

// Works by id alone, so all rows with this id go at once.
bool CollectionDao::cleanResource(const QString &infoId)
{
    if (infoId.isEmpty())
        return false;
    return executeUpdate(QStringLiteral("DELETE  FROM COLLECTION WHERE 1=1 AND INFOID = ? "), QVariantList{infoId});
}

// The parameters are unnamed because none of them changes the result; a caller must not count on
// getting at most pageSize records.
QList<TitleEntity> CollectionDao::findTitles(const QVariantMap &, int, int)
{
    // In select order; the database's numbers (TOPID, ORDERID, the times) come back as text.
    const RecordColumn<TitleEntity> columns[] = {
        {"INFOID", &TitleEntity::strInfoId},
        {"INFOTITLE", &TitleEntity::strInfoTitle},
        {"INFOFROM", &TitleEntity::strInfoFrom},
        {"INFOPIC", &TitleEntity::strInfoPic},
        {"INFORESOURCEID", &TitleEntity::strInfoResourceId},
        {"INFOSUBTEXT", &TitleEntity::strInfoSubtext},
        {"INFOTIME", &TitleEntity::strInfoTime},
        {"INFOTITLEURL", &TitleEntity::strInfoTitleUrl},
        {"INFOISREAD", &TitleEntity::strInfoIsRead},
        {"TOPID", &TitleEntity::strTopId},
        {"ORDERID", &TitleEntity::strOrderId},
        {"INFOSUBTITLE", &TitleEntity::strSubtitle},
        {"POILOCATION", &TitleEntity::strPoiLocation},
        {"POITYPE", &TitleEntity::strPoiType},
        {"POINAME", &TitleEntity::strPoiName},
        {"SOURCE", &TitleEntity::strSource},
        {"ZTNAME", &TitleEntity::ztname},
        {"ZTID", &TitleEntity::ztid},
        {"INFOTYPE", &TitleEntity::infoType},
        {"LISTTYPE", &TitleEntity::listType},
        {"COLLECTIONTIME", &TitleEntity::collectionTime},
    };
    // The select list is built from the same table that reads the rows below, so names and fields
    // cannot drift apart when a column is added.
    QStringList names;
    for (const RecordColumn<TitleEntity> &column : columns)
        names.append(QString::fromLatin1(column.name));
    // Pinning outweighs time: rows with (topid, time) of (0, 300), (1, 100) and (0, 200) come out
    // as (1, 100), (0, 300), (0, 200). ORDERID decides only between rows equal in both.
    const QString sql = QStringLiteral("SELECT ") + names.join(QLatin1Char(','))
        + QStringLiteral(" FROM COLLECTION  ORDER BY topid desc , COLLECTIONTIME desc , orderid desc ");
    QList<TitleEntity> records;
    // No rows leave the list empty, which callers take as having no favourites.
    for (const Row &row : executeQuery(sql))
        records.append(RecordColumns::read(row, columns));
    return records;
}
