#include "util/FlagDao.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {
QVariant orNil(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

bool isBlank(const std::optional<QString> &value)
{
    return !value || StringUtil::isEmpty(*value, true);
}

bool hasNonZeroNumber(const std::optional<QString> &value)
{
    return value && Values::intValue(*value) != 0;
}
} // namespace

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
    if (!isBlank(entity.flag))
        sqlTemplate.addField(QStringLiteral("flag"), entity.flag);
    if (!isBlank(entity.type)) {
        sqlTemplate.addField(QStringLiteral("type"), entity.type);
        sqlTemplate.addField(QStringLiteral("resourcesid"), entity.resourcesID);
    }
    sqlTemplate.addWhere(QStringLiteral("type=? AND resourcesid=?"), {orNil(entity.type), orNil(entity.resourcesID)});
    return doExecute(sqlTemplate);
}

bool FlagDao::checkSame(const FlagEntity &entity)
{
    QString sql = QStringLiteral("SELECT flag FROM FLAGS WHERE 1=1 ");
    QVariantList args;
    if (hasNonZeroNumber(entity.resourcesID)) {
        sql += QStringLiteral("AND resourcesid = ? ");
        args.append(*entity.resourcesID);
    }
    if (hasNonZeroNumber(entity.type)) {
        sql += QStringLiteral("AND type = ?  ");
        args.append(*entity.type);
    }
    return executeQuery(sql, args).isEmpty();
}

QVariant FlagDao::getFlag(const FlagEntity &entity)
{
    QString sql = QStringLiteral("SELECT flag FROM FLAGS WHERE 1=1 ");
    QVariantList args;
    if (!isBlank(entity.resourcesID)) {
        sql += QStringLiteral(" AND resourcesid = ?");
        args.append(*entity.resourcesID);
    }
    if (!isBlank(entity.type)) {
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
