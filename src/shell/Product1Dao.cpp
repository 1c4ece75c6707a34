#include "shell/Product1Dao.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

const QString table = QStringLiteral("DESKTOP");

// The DESKTOP columns in table order, with the item's field for each.
struct Column
{
    const char *name;
    std::optional<QString> Product1Entity::*field;
};

constexpr Column columns[] = {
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

bool hasNonZeroNumber(const std::optional<QString> &value)
{
    return value && Values::intValue(*value) != 0;
}

QVariant orNil(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

bool Product1Dao::doInsert(const Product1Entity &entity)
{
    SqlTemplate sqlTemplate(table, SqlTemplate::InsertMode);
    for (const Column &column : columns)
        sqlTemplate.addField(QString::fromLatin1(column.name), entity.*column.field);
    return doExecute(sqlTemplate);
}

bool Product1Dao::checkSame(const Product1Entity &entity)
{
    QString sql = QStringLiteral("SELECT id FROM DESKTOP WHERE 1=1 ");
    QVariantList args;
    if (hasNonZeroNumber(entity.ID)) {
        sql += QStringLiteral("AND id = ? ");
        args.append(*entity.ID);
    }
    if (hasNonZeroNumber(entity.type)) {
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
    for (const Row &row : rows) {
        Product1Entity item;
        for (qsizetype i = 0; i < qsizetype(std::size(columns)); ++i)
            item.*columns[i].field = Values::text(row.value(i));
        items.append(item);
    }
    return items;
}

bool Product1Dao::doUpdate(const Product1Entity &entity)
{
    SqlTemplate sqlTemplate(table, SqlTemplate::UpdateMode);
    for (const Column &column : columns) {
        const std::optional<QString> &value = entity.*column.field;
        const QLatin1String name(column.name);
        if (name == QLatin1String("commontype") || name == QLatin1String("bannerid"))
            continue;
        if (!StringUtil::isEmpty(value, true))
            sqlTemplate.addField(name, value);
    }
    // The id is bound: menu ids come from the server.
    sqlTemplate.addWhere(QStringLiteral("id=?"), {orNil(entity.ID)});
    return doExecute(sqlTemplate);
}

bool Product1Dao::cleanResource(const QVariant &)
{
    return executeUpdate(QStringLiteral("DELETE  FROM DESKTOP WHERE 1=1 "));
}
