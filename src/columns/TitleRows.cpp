#include "columns/TitleRows.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <iterator>
#include <utility>

using platform::Values;

namespace {

constexpr TitleEntity::Text TitleEntity::*rowFields[] = {
    &TitleEntity::strInfoId,       &TitleEntity::strInfoTitle,   &TitleEntity::strInfoFrom,  &TitleEntity::strInfoPic,
    &TitleEntity::strInfoResourceId, &TitleEntity::strInfoSubtext, &TitleEntity::strInfoTime, &TitleEntity::strInfoTitleUrl,
    &TitleEntity::strInfoIsRead,   &TitleEntity::strTopId,       &TitleEntity::strOrderId,   &TitleEntity::strSubtitle,
    &TitleEntity::strPoiLocation,  &TitleEntity::strPoiType,     &TitleEntity::strPoiName,   &TitleEntity::strSource,
    &TitleEntity::ztname,          &TitleEntity::ztid,           &TitleEntity::infoType,     &TitleEntity::listType,
    &TitleEntity::downurl,         &TitleEntity::originalurl,
};

} // namespace

QString TitleRows::selectColumns()
{
    return QStringLiteral(
        "SELECT INFOID,INFOTITLE,INFOFROM,INFOPIC,INFORESOURCEID,INFOSUBTEXT,INFOTIME,INFOTITLEURL,INFOISREAD,TOPID,ORDERID,"
        "INFOSUBTITLE,POILOCATION,POITYPE,POINAME,SOURCE,ZTNAME,ZTID,INFOTYPE,LISTTYPE");
}

SqlTemplate TitleRows::insertOf(const QString &table, const TitleEntity &entity)
{
    SqlTemplate sqlTemplate(table, SqlTemplate::InsertMode);
    const RecordColumn<TitleEntity> columns[] = {
        {"infoid", &TitleEntity::strInfoId},           {"inforesourceid", &TitleEntity::strInfoResourceId},
        {"infotitle", &TitleEntity::strInfoTitle},     {"infofrom", &TitleEntity::strInfoFrom},
        {"infopic", &TitleEntity::strInfoPic},         {"infosubtext", &TitleEntity::strInfoSubtext},
        {"infotime", &TitleEntity::strInfoTime},       {"infotitleurl", &TitleEntity::strInfoTitleUrl},
        {"infosubtitle", &TitleEntity::strSubtitle},   {"poilocation", &TitleEntity::strPoiLocation},
        {"poitype", &TitleEntity::strPoiType},         {"poiname", &TitleEntity::strPoiName},
        {"source", &TitleEntity::strSource},           {"orderid", &TitleEntity::strOrderId},
        {"topid", &TitleEntity::strTopId},             {"ztname", &TitleEntity::ztname},
        {"ztid", &TitleEntity::ztid},                  {"infoType", &TitleEntity::infoType},
        {"listType", &TitleEntity::listType},
    };
    RecordColumns::addAll(sqlTemplate, columns, entity);
    return sqlTemplate;
}

SqlTemplate TitleRows::updateOf(const QString &table, const TitleEntity &entity)
{
    SqlTemplate sqlTemplate(table, SqlTemplate::UpdateMode);
    const RecordColumn<TitleEntity> columns[] = {
        {"infoid", &TitleEntity::strInfoId},         {"infofrom", &TitleEntity::strInfoFrom},
        {"infopic", &TitleEntity::strInfoPic},       {"inforesourceid", &TitleEntity::strInfoResourceId},
        {"infosubtext", &TitleEntity::strInfoSubtext}, {"infotime", &TitleEntity::strInfoTime},
        {"infotitle", &TitleEntity::strInfoTitle},   {"infotitleurl", &TitleEntity::strInfoTitleUrl},
        {"infoisread", &TitleEntity::strInfoIsRead}, {"poitype", &TitleEntity::strPoiType},
        {"poilocation", &TitleEntity::strPoiLocation}, {"poiname", &TitleEntity::strPoiName},
        {"orderid", &TitleEntity::strOrderId},       {"topid", &TitleEntity::strTopId},
        {"source", &TitleEntity::strSource},         {"ztname", &TitleEntity::ztname},
        {"ztid", &TitleEntity::ztid},                {"infoType", &TitleEntity::infoType},
        {"listType", &TitleEntity::listType},
    };
    RecordColumns::addNonBlank(sqlTemplate, columns, entity);
    sqlTemplate.addWhere(QStringLiteral("infoid=?"), {Values::orNil(entity.strInfoId)});
    return sqlTemplate;
}

QList<TitleEntity> TitleRows::records(const BaseDAO::Rows &rows)
{
    QList<TitleEntity> records;
    records.reserve(rows.size());
    for (const BaseDAO::Row &row : rows) {
        TitleEntity record;
        const qsizetype count = std::min<qsizetype>(row.size(), std::size(rowFields));
        for (qsizetype column = 0; column < count; ++column)
            record.*rowFields[column] = Values::text(row.at(column));
        records.append(record);
    }
    return records;
}
