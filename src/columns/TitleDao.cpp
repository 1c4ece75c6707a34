#include "columns/TitleDao.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;
using Text = TitleEntity::Text;

namespace {

const QString listColumns = QStringLiteral(
    "SELECT INFOID,INFOTITLE,INFOFROM,INFOPIC,INFORESOURCEID,INFOSUBTEXT,INFOTIME,INFOTITLEURL,INFOISREAD,TOPID,ORDERID,"
    "INFOSUBTITLE,POILOCATION,POITYPE,POINAME,SOURCE,ZTNAME,ZTID,INFOTYPE,LISTTYPE");
const QString byOrderNumber = QStringLiteral(" ORDER BY topid desc , orderid asc , infotime desc");
const QString byTime = QStringLiteral(" ORDER BY topid desc , infotime desc , orderid desc ");

// The fields that the list reads fill, in select order; the page read adds the two links.
constexpr Text TitleEntity::*rowFields[] = {
    &TitleEntity::strInfoId,       &TitleEntity::strInfoTitle,   &TitleEntity::strInfoFrom,  &TitleEntity::strInfoPic,
    &TitleEntity::strInfoResourceId, &TitleEntity::strInfoSubtext, &TitleEntity::strInfoTime, &TitleEntity::strInfoTitleUrl,
    &TitleEntity::strInfoIsRead,   &TitleEntity::strTopId,       &TitleEntity::strOrderId,   &TitleEntity::strSubtitle,
    &TitleEntity::strPoiLocation,  &TitleEntity::strPoiType,     &TitleEntity::strPoiName,   &TitleEntity::strSource,
    &TitleEntity::ztname,          &TitleEntity::ztid,           &TitleEntity::infoType,     &TitleEntity::listType,
    &TitleEntity::downurl,         &TitleEntity::originalurl,
};

QList<TitleEntity> toRecords(const BaseDAO::Rows &rows)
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

QVariant bound(const Text &value)
{
    return value ? QVariant(*value) : QVariant();
}

bool isBlank(const Text &value)
{
    return StringUtil::isEmpty(value, true);
}

QString text(const QVariantMap &params, const QString &key)
{
    return Values::text(params.value(key)).value_or(QString());
}

bool ordersByNumber(const QVariantMap &params)
{
    return text(params, QStringLiteral("ordertype")) == QLatin1String("1");
}

} // namespace

bool TitleDao::doInsert(const TitleEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("TITLE"), SqlTemplate::InsertMode);
    sqlTemplate.addField(QStringLiteral("infoid"), entity.strInfoId);
    sqlTemplate.addField(QStringLiteral("inforesourceid"), entity.strInfoResourceId);
    sqlTemplate.addField(QStringLiteral("infotitle"), entity.strInfoTitle);
    sqlTemplate.addField(QStringLiteral("infofrom"), entity.strInfoFrom);
    sqlTemplate.addField(QStringLiteral("infopic"), entity.strInfoPic);
    sqlTemplate.addField(QStringLiteral("infosubtext"), entity.strInfoSubtext);
    sqlTemplate.addField(QStringLiteral("infotime"), entity.strInfoTime);
    sqlTemplate.addField(QStringLiteral("infotitleurl"), entity.strInfoTitleUrl);
    sqlTemplate.addField(QStringLiteral("infosubtitle"), entity.strSubtitle);
    sqlTemplate.addField(QStringLiteral("poilocation"), entity.strPoiLocation);
    sqlTemplate.addField(QStringLiteral("poitype"), entity.strPoiType);
    sqlTemplate.addField(QStringLiteral("poiname"), entity.strPoiName);
    sqlTemplate.addField(QStringLiteral("source"), entity.strSource);
    sqlTemplate.addField(QStringLiteral("orderid"), entity.strOrderId);
    sqlTemplate.addField(QStringLiteral("topid"), entity.strTopId);
    sqlTemplate.addField(QStringLiteral("ztname"), entity.ztname);
    sqlTemplate.addField(QStringLiteral("ztid"), entity.ztid);
    sqlTemplate.addField(QStringLiteral("infoType"), entity.infoType);
    sqlTemplate.addField(QStringLiteral("listType"), entity.listType);
    return doExecute(sqlTemplate);
}

bool TitleDao::doUpdate(const TitleEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("TITLE"), SqlTemplate::UpdateMode);
    const std::pair<const char *, Text TitleEntity::*> columns[] = {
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
    for (const auto &[column, field] : columns) {
        if (!isBlank(entity.*field))
            sqlTemplate.addField(QString::fromLatin1(column), entity.*field);
    }
    sqlTemplate.addWhere(QStringLiteral("infoid=?"), {bound(entity.strInfoId)});
    return doExecute(sqlTemplate);
}

QList<TitleEntity> TitleDao::findTitles(const TitleEntity &filter)
{
    QString sql = listColumns + QStringLiteral(" FROM title WHERE 1=1 ");
    QVariantList args;
    const std::pair<const char *, Text TitleEntity::*> conditions[] = {
        {" AND infoid = ?", &TitleEntity::strInfoId},
        {" AND infotitle = ?", &TitleEntity::strInfoTitle},
        {" AND infofrom = ?", &TitleEntity::strInfoFrom},
    };
    for (const auto &[condition, field] : conditions) {
        if (!StringUtil::isEmpty(filter.*field, false)) {
            sql += QString::fromLatin1(condition);
            args.append(*(filter.*field));
        }
    }
    return toRecords(executeQuery(sql, args));
}

QList<TitleEntity> TitleDao::findTitles(const QVariantMap &params, int pageNo, int pageSize)
{
    QVariantList args;
    QString sql = listColumns + QStringLiteral(", DOWNURL,ORIGINAlURL FROM title WHERE inforesourceid in ( ")
        + SqlTemplate::idListPlaceholders(text(params, QStringLiteral("resourceid")), args) + QStringLiteral(" )");
    const QString maxId = text(params, QStringLiteral("max_id"));
    const bool anchored = !StringUtil::isEmpty(maxId, false);
    if (ordersByNumber(params)) {
        if (anchored)
            sql += QStringLiteral(" AND orderid > ?");
        sql += byOrderNumber;
    } else {
        if (anchored)
            sql += QStringLiteral(" AND infotime < ?");
        sql += byTime;
    }
    if (anchored)
        args.append(maxId);
    return toRecords(executeQuery(sql, args, pageNo, pageSize));
}

QList<TitleEntity> TitleDao::findByResId(const QVariantMap &params, const QString &pageNo, const QString &pageSize)
{
    QVariantList args;
    const QString sql = listColumns + QStringLiteral(" FROM title WHERE inforesourceid in ( ")
        + SqlTemplate::idListPlaceholders(text(params, QStringLiteral("dbResIds")), args)
        + QStringLiteral(" ) ORDER BY infotime desc");
    return toRecords(executeQuery(sql, args, Values::intValue(pageNo), Values::intValue(pageSize)));
}

bool TitleDao::deleteById(const QString &infoId)
{
    return executeUpdate(QStringLiteral("DELETE FROM TITLE WHERE INFOID = ?"), QVariantList{infoId});
}

bool TitleDao::checksame(const QString &infoId)
{
    return executeQuery(QStringLiteral("SELECT INFOID FROM TITLE WHERE INFOID = ?"), QVariantList{infoId}).isEmpty();
}

bool TitleDao::cleanResource(const std::optional<QString> &resourceId)
{
    QString sql = QStringLiteral("DELETE  FROM TITLE WHERE 1=1 ");
    QVariantList args;
    if (resourceId) {
        sql += QStringLiteral("AND inforesourceid = ? ");
        args.append(*resourceId);
    }
    return executeUpdate(sql, args);
}

bool TitleDao::doUpdateOfArticle(const TitleEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("TITLE"), SqlTemplate::UpdateMode);
    if (!isBlank(entity.downurl))
        sqlTemplate.addField(QStringLiteral("downurl"), entity.downurl);
    if (!isBlank(entity.originalurl))
        sqlTemplate.addField(QStringLiteral("originalurl"), entity.originalurl);
    sqlTemplate.addWhere(QStringLiteral("infoid=?"), {bound(entity.strInfoId)});
    return doExecute(sqlTemplate);
}

QList<TitleEntity> TitleDao::findUrl(const TitleEntity &entity)
{
    QString sql = QStringLiteral("SELECT downurl,originalurl FROM title ");
    QVariantList args;
    if (!StringUtil::isEmpty(entity.strInfoId, false)) {
        sql += QStringLiteral(" WHERE infoid = ?");
        args.append(*entity.strInfoId);
    }
    QList<TitleEntity> records;
    for (const Row &row : executeQuery(sql, args)) {
        TitleEntity record;
        record.downurl = Values::text(row.value(0));
        record.originalurl = Values::text(row.value(1));
        records.append(record);
    }
    return records;
}

QList<TitleEntity> TitleDao::findBanner(const QVariantMap &params)
{
    QVariantList args;
    const QString sql = listColumns + QStringLiteral(" FROM title WHERE inforesourceid in ( ")
        + SqlTemplate::idListPlaceholders(text(params, QStringLiteral("resourceid")), args) + QStringLiteral(" )")
        + (ordersByNumber(params) ? byOrderNumber : byTime);
    return toRecords(executeQuery(sql, args, 1, Values::intValue(text(params, QStringLiteral("page")))));
}
