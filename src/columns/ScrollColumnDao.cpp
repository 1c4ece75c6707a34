#include "columns/ScrollColumnDao.h"

#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

using platform::Values;

QList<ScrollColumnEntity> ScrollColumnDao::findResourceByFirstParesId(const QString &channelId)
{
    const Rows rows = executeQuery(
        QStringLiteral("SELECT resourceid,resourcename,resourcetype,cateimgurl,islogin,orderid,hudongtype,channelid,"
                       "weibotype,commontype,bannerid,hudongurl FROM MULTCOLUMN WHERE channelid= ?  ORDER BY orderid asc "),
        QVariantList{channelId});
    constexpr ScrollColumnEntity::Text ScrollColumnEntity::*fields[] = {
        &ScrollColumnEntity::resourceId, &ScrollColumnEntity::resourceName, &ScrollColumnEntity::resourceType,
        &ScrollColumnEntity::cateimgUrl, &ScrollColumnEntity::visit,        &ScrollColumnEntity::orderid,
        &ScrollColumnEntity::hudongtype, &ScrollColumnEntity::parentsID,    &ScrollColumnEntity::weiboType,
        &ScrollColumnEntity::commontype, &ScrollColumnEntity::bannerid,     &ScrollColumnEntity::hudongurl,
    };
    QList<ScrollColumnEntity> columns;
    for (const Row &row : rows) {
        ScrollColumnEntity column;
        for (qsizetype index = 0; index < qsizetype(std::size(fields)); ++index)
            column.*fields[index] = Values::text(row.value(index));
        columns.append(column);
    }
    return columns;
}

bool ScrollColumnDao::checkSame(const ScrollColumnEntity &entity)
{
    QString sql = QStringLiteral("SELECT resourceid FROM MULTCOLUMN WHERE 1=1 ");
    QVariantList args;
    if (entity.resourceId && Values::intValue(*entity.resourceId) != 0) {
        sql += QStringLiteral("AND resourceid = ? ");
        args.append(*entity.resourceId);
    }
    return isNew(entity.resourceId, sql, args);
}

bool ScrollColumnDao::doInsert(const ScrollColumnEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTCOLUMN"), SqlTemplate::InsertMode);
    sqlTemplate.addField(QStringLiteral("resourceid"), entity.resourceId);
    sqlTemplate.addField(QStringLiteral("resourcename"), entity.resourceName);
    sqlTemplate.addField(QStringLiteral("resourcetype"), entity.resourceType);
    sqlTemplate.addField(QStringLiteral("cateimgurl"), entity.cateimgUrl);
    sqlTemplate.addField(QStringLiteral("islogin"), entity.visit);
    sqlTemplate.addField(QStringLiteral("orderid"), entity.orderid);
    sqlTemplate.addField(QStringLiteral("hudongtype"), entity.hudongtype);
    sqlTemplate.addField(QStringLiteral("commontype"), entity.commontype);
    sqlTemplate.addField(QStringLiteral("channelid"), entity.parentsID);
    sqlTemplate.addField(QStringLiteral("weibotype"), entity.weiboType);
    sqlTemplate.addField(QStringLiteral("bannerid"), entity.bannerid);
    sqlTemplate.addField(QStringLiteral("hudongurl"), entity.hudongurl);
    return doExecute(sqlTemplate);
}

bool ScrollColumnDao::cleanResource(const std::optional<QString> &channelId)
{
    QString sql = QStringLiteral("DELETE  FROM MULTCOLUMN WHERE 1=1 ");
    QVariantList args;
    if (channelId) {
        sql += QStringLiteral("AND channelid = ? ");
        args.append(*channelId);
    }
    const bool done = executeUpdate(sql, args);
    if (done)
        Console::write(QStringLiteral("DELETE FROM MULTCOLUMN"));
    return done;
}

bool ScrollColumnDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE FROM MULTCOLUMN"), QVariantList());
}

bool ScrollColumnDao::doUpdate(const ScrollColumnEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTCOLUMN"), SqlTemplate::UpdateMode);
    const RecordColumn<ScrollColumnEntity> columns[] = {
        {"resourceid", &ScrollColumnEntity::resourceId}, {"resourcename", &ScrollColumnEntity::resourceName},
        {"resourcetype", &ScrollColumnEntity::resourceType}, {"cateimgurl", &ScrollColumnEntity::cateimgUrl},
        {"islogin", &ScrollColumnEntity::visit},           {"orderid", &ScrollColumnEntity::orderid},
        {"hudongtype", &ScrollColumnEntity::hudongtype},   {"weibotype", &ScrollColumnEntity::weiboType},
        {"channelid", &ScrollColumnEntity::parentsID},
    };
    RecordColumns::addNonBlank(sqlTemplate, columns, entity);
    sqlTemplate.addWhere(QStringLiteral("resourceid=?"),
                         {Values::orNil(entity.resourceId)});
    return doExecute(sqlTemplate);
}

bool ScrollColumnDao::deleteById(int resourceId)
{
    return executeUpdate(QStringLiteral("DELETE FROM MULTCOLUMN WHERE resourceid = ?"), QVariantList{resourceId});
}
