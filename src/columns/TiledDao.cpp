#include "columns/TiledDao.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;
using Text = TiledEntity::Text;

namespace {

const std::pair<const char *, Text TiledEntity::*> columns[] = {
    {"resourceid", &TiledEntity::resourceId}, {"resourcename", &TiledEntity::resourceName},
    {"resourcetype", &TiledEntity::resourceType}, {"cateimgurl", &TiledEntity::cateimgUrl},
    {"islogin", &TiledEntity::visit},           {"orderid", &TiledEntity::orderid},
    {"hudongtype", &TiledEntity::hudongtype},   {"channelid", &TiledEntity::parentsID},
};

} // namespace

bool TiledDao::doInsert(const TiledEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTCOLUMN"), SqlTemplate::InsertMode);
    for (const auto &[column, field] : columns)
        sqlTemplate.addField(QString::fromLatin1(column), entity.*field);
    return doExecute(sqlTemplate);
}

bool TiledDao::doUpdate(const TiledEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTCOLUMN"), SqlTemplate::UpdateMode);
    for (const auto &[column, field] : columns) {
        if (!StringUtil::isEmpty(entity.*field, true))
            sqlTemplate.addField(QString::fromLatin1(column), entity.*field);
    }
    sqlTemplate.addWhere(QStringLiteral("resourceid=?"), {entity.resourceId ? QVariant(*entity.resourceId) : QVariant()});
    return doExecute(sqlTemplate);
}

QList<TiledEntity> TiledDao::findResourceByFirstParesId(const QString &channelId)
{
    const Rows rows = executeQuery(QStringLiteral("SELECT resourceid,resourcename,resourcetype,cateimgurl,islogin,orderid,"
                                                  "hudongtype,channelid FROM MULTCOLUMN WHERE channelid= ? "),
                                   QVariantList{channelId});
    QList<TiledEntity> tiles;
    for (const Row &row : rows) {
        TiledEntity entity;
        for (qsizetype index = 0; index < qsizetype(std::size(columns)); ++index)
            entity.*columns[index].second = Values::text(row.value(index));
        tiles.append(entity);
    }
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
