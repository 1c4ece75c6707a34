#pragma once

#include "platform/core/Values.h"
#include "util/BaseDAO.h"
#include "util/SqlTemplate.h"
#include "util/StringUtil.h"

#include <QString>

#include <cstddef>
#include <optional>

// A record's text field under its table column. One list per table serves its inserts, its
// updates and the reading of its rows, so the three cannot drift apart.
template<typename Entity>
struct RecordColumn
{
    const char *name;
    std::optional<QString> Entity::*field;
};

namespace RecordColumns {

// Every column; an absent value is stored as NULL.
template<typename Entity, std::size_t N>
void addAll(SqlTemplate &statement, const RecordColumn<Entity> (&columns)[N], const Entity &entity)
{
    for (const RecordColumn<Entity> &column : columns)
        statement.addField(QString::fromLatin1(column.name), entity.*column.field);
}

// Only the columns with a value that is not blank: an update never blanks what is stored.
template<typename Entity, std::size_t N>
void addNonBlank(SqlTemplate &statement, const RecordColumn<Entity> (&columns)[N], const Entity &entity)
{
    for (const RecordColumn<Entity> &column : columns) {
        if (!StringUtil::isEmpty(entity.*column.field, true))
            statement.addField(QString::fromLatin1(column.name), entity.*column.field);
    }
}

// A row selected in the columns' order.
template<typename Entity, std::size_t N>
Entity read(const BaseDAO::Row &row, const RecordColumn<Entity> (&columns)[N])
{
    Entity entity;
    for (std::size_t index = 0; index < N; ++index)
        entity.*columns[index].field = platform::Values::text(row.value(qsizetype(index)));
    return entity;
}

} // namespace RecordColumns
