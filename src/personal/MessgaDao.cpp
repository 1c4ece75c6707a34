/*
 * Builds the statements for the MESSAGE table and reads its rows back as list-item records.
 * TitleRows supplies the column lists and the row decoding, and the base DAO runs the SQL.
 * doInsert does not consult checksame, so a caller that wants one row per id asks it first.
 */
#include "personal/MessgaDao.h"

#include "columns/TitleRows.h"
#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {
const QString messageTable = QStringLiteral("MESSAGE");
}

bool MessgaDao::doInsert(const TitleEntity &entity)
{
    return doExecute(TitleRows::insertOf(messageTable, entity));
}

bool MessgaDao::doUpdate(const TitleEntity &entity)
{
    return doExecute(TitleRows::updateOf(messageTable, entity));
}

bool MessgaDao::checksame(const QString &infoId)
{
    return isNew(infoId, QStringLiteral("SELECT INFOID FROM MESSAGE WHERE INFOID = ?"), QVariantList{infoId});
}

QList<TitleEntity> MessgaDao::findTitles(const QVariantMap &params, int pageNo, int pageSize)
{
    QString sql = TitleRows::selectColumns() + QStringLiteral(" FROM MESSAGE");
    QVariantList args;
    const QString anchor = Values::textOf(params, QStringLiteral("sendtime"));
    // The anchor arrives as "sendtime" but is compared with infotime. With rows at 10, 9 and 8 and
    // anchor 9, type "1" keeps 9 and 8, type "2" only 8.
    if (!StringUtil::isEmpty(anchor, true)) {
        const QString type = Values::textOf(params, QStringLiteral("type"));
        if (type == QLatin1String("1")) {
            sql += QStringLiteral(" WHERE infotime <=?");
            args.append(anchor);
        } else if (type == QLatin1String("2")) {
            sql += QStringLiteral(" WHERE infotime <?");
            args.append(anchor);
        }
    }
    // topid sorts first, so a higher topid outranks a newer infotime.
    sql += QStringLiteral(" ORDER BY topid desc , infotime desc");
    return TitleRows::records(executeQuery(sql, args, pageNo, pageSize));
}

bool MessgaDao::cleanMessga()
{
    return executeUpdate(QStringLiteral("DELETE FROM MESSAGE WHERE 1=1 "));
}
