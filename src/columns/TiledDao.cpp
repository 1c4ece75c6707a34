#include "columns/TiledDao.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

const RecordColumn<TiledEntity> multColumnColumns[] = {
    {"resourceid", &TiledEntity::resourceId}, {"resourcename", &TiledEntity::resourceName},
    {"resourcetype", &TiledEntity::resourceType}, {"cateimgurl", &TiledEntity::cateimgUrl},
    {"islogin", &TiledEntity::visit},           {"orderid", &TiledEntity::orderid},
    {"hudongtype", &TiledEntity::hudongtype},   {"channelid", &TiledEntity::parentsID},
};

} // namespace

bool TiledDao::doInsert(const TiledEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTCOLUMN"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, multColumnColumns, entity);
    return doExecute(sqlTemplate);
}

bool TiledDao::doUpdate(const TiledEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTCOLUMN"), SqlTemplate::UpdateMode);
    RecordColumns::addNonBlank(sqlTemplate, multColumnColumns, entity);
    sqlTemplate.addWhere(QStringLiteral("resourceid=?"), {Values::orNil(entity.resourceId)});
    return doExecute(sqlTemplate);
}

QList<TiledEntity> TiledDao::findResourceByFirstParesId(const QString &channelId)
{
    const Rows rows = executeQuery(QStringLiteral("SELECT resourceid,resourcename,resourcetype,cateimgurl,islogin,orderid,"
                                                  "hudongtype,channelid FROM MULTCOLUMN WHERE channelid= ? "),
                                   QVariantList{channelId});
    QList<TiledEntity> tiles;
    for (const Row &row : rows)
        tiles.append(RecordColumns::read(row, multColumnColumns));
    return tiles;
}

bool TiledDao::deleteById(qint64 resourceId)
{
    return executeUpdate(QStringLiteral("DELETE FROM MULTCOLUMN WHERE resourceid = ?"), QVariantList{resourceId});
}

bool TiledDao::checkSame(const TiledEntity &entity)
{
    QString sql = QStringLiteral("SELECT resourceid FROM MULTCOLUMN WHERE 1=1 ");
    QVariantList args;
    // By the id's text: ids that are not numbers are as real as numeric ones.
    if (!StringUtil::isEmpty(entity.resourceId, false)) {
        sql += QStringLiteral("AND resourceid = ? ");
        args.append(*entity.resourceId);
    }
    return isNew(entity.resourceId, sql, args);
}

bool TiledDao::cleanResource(const std::optional<QString> &channelId)
{
    QString sql = QStringLiteral("DELETE  FROM MULTCOLUMN WHERE 1=1 ");
    QVariantList args;
    if (channelId) {
        sql += QStringLiteral("AND channelid = ? ");
        args.append(*channelId);
    }
    return executeUpdate(sql, args);
}
