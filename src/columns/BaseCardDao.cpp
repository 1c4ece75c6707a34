#include "columns/BaseCardDao.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

// MULTIDOFLIST's columns in insert order.
const RecordColumn<BaseCardEntity> itemColumns[] = {
    {"tagid", &BaseCardEntity::tagid},
    {"infoid", &BaseCardEntity::strInfoId},
    {"inforesourceid", &BaseCardEntity::strInfoResourceId},
    {"infotitle", &BaseCardEntity::strInfoTitle},
    {"infofrom", &BaseCardEntity::strInfoFrom},
    {"infopic", &BaseCardEntity::strInfoPic},
    {"infosubtext", &BaseCardEntity::strInfoSubtext},
    {"infotime", &BaseCardEntity::strInfoTime},
    {"infotitleurl", &BaseCardEntity::strInfoTitleUrl},
    {"infosubtitle", &BaseCardEntity::strSubtitle},
    {"poilocation", &BaseCardEntity::strPoiLocation},
    {"poitype", &BaseCardEntity::strPoiType},
    {"poiname", &BaseCardEntity::strPoiName},
    {"source", &BaseCardEntity::strSource},
    {"orderid", &BaseCardEntity::strOrderId},
    {"topid", &BaseCardEntity::strTopId},
    {"ztname", &BaseCardEntity::ztname},
    {"ztid", &BaseCardEntity::ztid},
    {"infoType", &BaseCardEntity::infoType},
    {"listType", &BaseCardEntity::listType},
};

// The fields of the item read, in select order.
constexpr BaseCardEntity::Text BaseCardEntity::*itemFields[] = {
    &BaseCardEntity::tagid,          &BaseCardEntity::strInfoId,       &BaseCardEntity::strInfoTitle,
    &BaseCardEntity::strInfoFrom,    &BaseCardEntity::strInfoPic,      &BaseCardEntity::strInfoResourceId,
    &BaseCardEntity::strInfoSubtext, &BaseCardEntity::strInfoTime,     &BaseCardEntity::strInfoTitleUrl,
    &BaseCardEntity::strInfoIsRead,  &BaseCardEntity::strTopId,        &BaseCardEntity::strOrderId,
    &BaseCardEntity::strSubtitle,    &BaseCardEntity::strPoiLocation,  &BaseCardEntity::strPoiType,
    &BaseCardEntity::strPoiName,     &BaseCardEntity::strSource,       &BaseCardEntity::ztname,
    &BaseCardEntity::ztid,           &BaseCardEntity::infoType,        &BaseCardEntity::listType,
};

constexpr BaseCardEntity::Text BaseCardEntity::*cardFields[] = {
    &BaseCardEntity::strInfoResourceId, &BaseCardEntity::tagid, &BaseCardEntity::tagname,
    &BaseCardEntity::cardTime,          &BaseCardEntity::cardOrderId,
};

template<qsizetype N>
BaseCardEntity recordFrom(const BaseDAO::Row &row, BaseCardEntity::Text BaseCardEntity::*const (&fields)[N])
{
    BaseCardEntity record;
    for (qsizetype index = 0; index < N; ++index)
        record.*fields[index] = Values::text(row.value(index));
    return record;
}

} // namespace

bool BaseCardDao::doInsertToeCard(const BaseCardEntity &card)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTIDOFCARD"), SqlTemplate::InsertMode);
    sqlTemplate.addField(QStringLiteral("TAGID"), card.tagid);
    sqlTemplate.addField(QStringLiteral("ORDERID"), card.cardOrderId);
    sqlTemplate.addField(QStringLiteral("TAGNAME"), card.tagname);
    sqlTemplate.addField(QStringLiteral("TIME"), card.cardTime);
    sqlTemplate.addField(QStringLiteral("RESOURCEID"), card.strInfoResourceId);
    return doExecute(sqlTemplate);
}

bool BaseCardDao::doInsertToeList(const BaseCardEntity &item)
{
    SqlTemplate sqlTemplate(QStringLiteral("MULTIDOFLIST"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, itemColumns, item);
    return doExecute(sqlTemplate);
}

bool BaseCardDao::cleanToeCard(const std::optional<QString> &resourceId)
{
    if (!resourceId)
        return executeUpdate(QStringLiteral("DELETE  FROM  MULTIDOFCARD "), QVariantList());
    return executeUpdate(QStringLiteral("DELETE  FROM  MULTIDOFCARD WHERE RESOURCEID = ? "), QVariantList{*resourceId});
}

bool BaseCardDao::cleanToeList(const std::optional<QString> &resourceId)
{
    if (!resourceId)
        return executeUpdate(QStringLiteral("DELETE  FROM  MULTIDOFLIST "), QVariantList());
    return executeUpdate(QStringLiteral("DELETE  FROM  MULTIDOFLIST WHERE INFORESOURCEID = ? "), QVariantList{*resourceId});
}

QList<BaseCardEntity> BaseCardDao::findMultidOfCard(const QVariantMap &params, int pageNo, int pageSize)
{
    QVariantList args;
    const QString ids = SqlTemplate::idListPlaceholders(Values::textOf(params, QStringLiteral("resourceid")), args);
    if (ids.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT RESOURCEID,TAGID,TAGNAME,TIME,ORDERID FROM MULTIDOFCARD WHERE resourceid in ( ") + ids
                  + QStringLiteral(" )");
    const QVariant anchor = params.value(QStringLiteral("orderid"));
    if (!StringUtil::isEmpty(anchor, true)) {
        sql += QStringLiteral(" AND orderid > ?");
        args.append(Values::text(anchor).value_or(QString()));
    }
    sql += QStringLiteral(" ORDER BY orderid asc ");
    QList<BaseCardEntity> cards;
    for (const Row &row : executeQuery(sql, args, pageNo, pageSize))
        cards.append(recordFrom(row, cardFields));
    return cards;
}

QList<BaseCardEntity> BaseCardDao::findMultidOfList(const BaseCardEntity &card)
{
    QVariantList args;
    const QString tags = SqlTemplate::idListPlaceholders(card.tagid.value_or(QString()), args);
    if (tags.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT TAGID,INFOID,INFOTITLE,INFOFROM,INFOPIC,INFORESOURCEID,INFOSUBTEXT,INFOTIME,"
                                 "INFOTITLEURL,INFOISREAD,TOPID,ORDERID,INFOSUBTITLE,POILOCATION,POITYPE,POINAME,SOURCE,"
                                 "ZTNAME,ZTID,INFOTYPE,LISTTYPE FROM MULTIDOFLIST WHERE TAGID in ( ")
                  + tags + QStringLiteral(" )");
    if (!StringUtil::isEmpty(card.strInfoResourceId, true)) {
        sql += QStringLiteral(" AND inforesourceid = ?");
        args.append(*card.strInfoResourceId);
    }
    sql += QStringLiteral(" ORDER BY orderid asc ");
    QList<BaseCardEntity> items;
    for (const Row &row : executeQuery(sql, args))
        items.append(recordFrom(row, itemFields));
    return items;
}

bool BaseCardDao::checkSame(const BaseCardEntity &card)
{
    QString sql = QStringLiteral("SELECT tagid FROM MULTIDOFCARD WHERE 1=1 ");
    QVariantList args;
    // By the ids' text: tag ids that are not numbers are as real as numeric ones.
    if (!StringUtil::isEmpty(card.tagid, false)) {
        sql += QStringLiteral("AND tagid = ? ");
        args.append(*card.tagid);
    }
    if (!StringUtil::isEmpty(card.strInfoResourceId, false)) {
        sql += QStringLiteral("AND resourceid = ? ");
        args.append(*card.strInfoResourceId);
    }
    return isNew(card.tagid, sql, args);
}
