#include "columns/TitleDao.h"

#include "columns/TitleRows.h"
#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

const QString listColumns = TitleRows::selectColumns();
const QString byOrderNumber = QStringLiteral(" ORDER BY topid desc , orderid asc , infotime desc");
const QString byTime = QStringLiteral(" ORDER BY topid desc , infotime desc , orderid desc ");

bool ordersByNumber(const QVariantMap &params)
{
    return Values::textOf(params, QStringLiteral("ordertype")) == QLatin1String("1");
}

} // namespace

bool TitleDao::doInsert(const TitleEntity &entity)
{
    return doExecute(TitleRows::insertOf(QStringLiteral("TITLE"), entity));
}

bool TitleDao::doUpdate(const TitleEntity &entity)
{
    return doExecute(TitleRows::updateOf(QStringLiteral("TITLE"), entity));
}

QList<TitleEntity> TitleDao::findTitles(const TitleEntity &filter)
{
    QString sql = listColumns + QStringLiteral(" FROM title WHERE 1=1 ");
    QVariantList args;
    const std::pair<const char *, TitleEntity::Text TitleEntity::*> conditions[] = {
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
    return TitleRows::records(executeQuery(sql, args));
}

QList<TitleEntity> TitleDao::findTitles(const QVariantMap &params, int pageNo, int pageSize)
{
    QVariantList args;
    QString ids = SqlTemplate::idListPlaceholders(Values::textOf(params, QStringLiteral("resourceid")), args);
    // A list without an id (the catalogue's samples) reads the rows its reply filed under none.
    if (ids.isEmpty()) {
        ids = QStringLiteral("?");
        args.append(QStringLiteral(""));
    }
    QString sql = listColumns + QStringLiteral(", DOWNURL,ORIGINAlURL FROM title WHERE inforesourceid in ( ") + ids + QStringLiteral(" )");
    const QString maxId = Values::textOf(params, QStringLiteral("max_id"));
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
    return TitleRows::records(executeQuery(sql, args, pageNo, pageSize));
}

QList<TitleEntity> TitleDao::findByResId(const QVariantMap &params, const QString &pageNo, const QString &pageSize)
{
    QVariantList args;
    const QString sql = listColumns + QStringLiteral(" FROM title WHERE inforesourceid in ( ")
        + SqlTemplate::idListPlaceholders(Values::textOf(params, QStringLiteral("dbResIds")), args)
        + QStringLiteral(" ) ORDER BY infotime desc");
    return TitleRows::records(executeQuery(sql, args, Values::intValue(pageNo), Values::intValue(pageSize)));
}

bool TitleDao::deleteById(const QString &infoId)
{
    return executeUpdate(QStringLiteral("DELETE FROM TITLE WHERE INFOID = ?"), QVariantList{infoId});
}

bool TitleDao::checksame(const QString &infoId)
{
    return isNew(infoId, QStringLiteral("SELECT INFOID FROM TITLE WHERE INFOID = ?"), QVariantList{infoId});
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
    if (!StringUtil::isEmpty(entity.downurl, true))
        sqlTemplate.addField(QStringLiteral("downurl"), entity.downurl);
    if (!StringUtil::isEmpty(entity.originalurl, true))
        sqlTemplate.addField(QStringLiteral("originalurl"), entity.originalurl);
    sqlTemplate.addWhere(QStringLiteral("infoid=?"), {Values::orNil(entity.strInfoId)});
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
        + SqlTemplate::idListPlaceholders(Values::textOf(params, QStringLiteral("resourceid")), args) + QStringLiteral(" )")
        + (ordersByNumber(params) ? byOrderNumber : byTime);
    return TitleRows::records(executeQuery(sql, args, 1, Values::intValue(Values::textOf(params, QStringLiteral("page")))));
}
