#include "util/FlagDao.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;

bool FlagDao::doInsert(const FlagEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("FLAGS"), SqlTemplate::InsertMode);
    sqlTemplate.addField(QStringLiteral("flag"), entity.flag);
    sqlTemplate.addField(QStringLiteral("type"), entity.type);
    sqlTemplate.addField(QStringLiteral("resourcesid"), entity.resourcesID);
    return doExecute(sqlTemplate);
}

bool FlagDao::doUpdate(const FlagEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("FLAGS"), SqlTemplate::UpdateMode);
    if (!StringUtil::isEmpty(entity.flag, true))
        sqlTemplate.addField(QStringLiteral("flag"), entity.flag);
    if (!StringUtil::isEmpty(entity.type, true)) {
        sqlTemplate.addField(QStringLiteral("type"), entity.type);
        sqlTemplate.addField(QStringLiteral("resourcesid"), entity.resourcesID);
    }
    sqlTemplate.addWhere(QStringLiteral("type=? AND resourcesid=?"), {Values::orNil(entity.type), Values::orNil(entity.resourcesID)});
    return doExecute(sqlTemplate);
}

bool FlagDao::checkSame(const FlagEntity &entity)
{
    QString sql = QStringLiteral("SELECT flag FROM FLAGS WHERE 1=1 ");
    QVariantList args;
    if (Values::isNonZeroNumber(entity.resourcesID)) {
        sql += QStringLiteral("AND resourcesid = ? ");
        args.append(*entity.resourcesID);
    }
    if (Values::isNonZeroNumber(entity.type)) {
        sql += QStringLiteral("AND type = ?  ");
        args.append(*entity.type);
    }
    return executeQuery(sql, args).isEmpty();
}

QVariant FlagDao::getFlag(const FlagEntity &entity)
{
    QString sql = QStringLiteral("SELECT flag FROM FLAGS WHERE 1=1 ");
    QVariantList args;
    if (!StringUtil::isEmpty(entity.resourcesID, true)) {
        sql += QStringLiteral(" AND resourcesid = ?");
        args.append(*entity.resourcesID);
    }
    if (!StringUtil::isEmpty(entity.type, true)) {
        sql += QStringLiteral(" AND type = ?");
        args.append(*entity.type);
    }
    const Rows rows = executeQuery(sql, args);
    if (rows.isEmpty())
        return QString();
    return rows.last().value(0);
}

QString FlagDao::storedStamp(FlagKind kind, const QString &resourceId)
{
    FlagEntity stored;
    stored.type = FlagEntity::code(kind);
    stored.resourcesID = resourceId;
    return Values::text(FlagDao().getFlag(stored)).value_or(QString());
}
