#include "shell/Product1Dao.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

const QString desktopTable = QStringLiteral("DESKTOP");

// The DESKTOP columns in table order, with the item's field for each.
const RecordColumn<Product1Entity> desktopColumns[] = {
    {"id", &Product1Entity::ID},
    {"name", &Product1Entity::name},
    {"type", &Product1Entity::type},
    {"coltype", &Product1Entity::coltype},
    {"hudongtype", &Product1Entity::hudongtype},
    {"hudongurl", &Product1Entity::hudongurl},
    {"firstpic", &Product1Entity::firstpic},
    {"islogin", &Product1Entity::islogin},
    {"havenew", &Product1Entity::havenew},
    {"orderid", &Product1Entity::orderid},
    {"commontype", &Product1Entity::commontype},
    {"bannerid", &Product1Entity::bannerid},
};

} // namespace

bool Product1Dao::doInsert(const Product1Entity &entity)
{
    SqlTemplate sqlTemplate(desktopTable, SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, desktopColumns, entity);
    return doExecute(sqlTemplate);
}

bool Product1Dao::checkSame(const Product1Entity &entity)
{
    QString sql = QStringLiteral("SELECT id FROM DESKTOP WHERE 1=1 ");
    QVariantList args;
    if (Values::isNonZeroNumber(entity.ID)) {
        sql += QStringLiteral("AND id = ? ");
        args.append(*entity.ID);
    }
    if (Values::isNonZeroNumber(entity.type)) {
        sql += QStringLiteral("AND type = ? ");
        args.append(*entity.type);
    }
    return isNew(entity.ID, sql, args);
}

bool Product1Dao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE FROM DESKTOP"));
}

QList<Product1Entity> Product1Dao::findOfDesktop()
{
    const Rows rows = executeQuery(QStringLiteral("SELECT id,name,type,coltype,hudongtype,hudongurl,firstpic,islogin,"
                                                  "havenew,orderid,commontype,bannerid FROM DESKTOP ORDER BY orderid asc "),
                                   QVariantList());
    QList<Product1Entity> items;
    items.reserve(rows.size());
    for (const Row &row : rows)
        items.append(RecordColumns::read(row, desktopColumns));
    return items;
}

bool Product1Dao::doUpdate(const Product1Entity &entity)
{
    SqlTemplate sqlTemplate(desktopTable, SqlTemplate::UpdateMode);
    for (const RecordColumn<Product1Entity> &column : desktopColumns) {
        const std::optional<QString> &value = entity.*column.field;
        const QLatin1String name(column.name);
        if (name == QLatin1String("commontype") || name == QLatin1String("bannerid"))
            continue;
        if (!StringUtil::isEmpty(value, true))
            sqlTemplate.addField(name, value);
    }
    // The id is bound: menu ids come from the server.
    sqlTemplate.addWhere(QStringLiteral("id=?"), {Values::orNil(entity.ID)});
    return doExecute(sqlTemplate);
}

bool Product1Dao::cleanResource(const QVariant &)
{
    return executeUpdate(QStringLiteral("DELETE  FROM DESKTOP WHERE 1=1 "));
}
