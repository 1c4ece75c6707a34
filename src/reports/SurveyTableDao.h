#pragma once

#include "platform/core/Values.h"
#include "util/BaseDAO.h"
#include "util/CacheMerge.h"
#include "util/Console.h"
#include "util/PortalReply.h"
#include "util/RecordColumns.h"
#include "util/SqlTemplate.h"
#include "util/StringUtil.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <span>

// The paged cache of a list of solicitations or questionnaires: one row per item id, read a
// page at a time below an anchor. With "orderType" "1" the rows go by pinning, order, time and
// "max_id" keeps those whose order lies below it, otherwise by pinning, time, order and "max_id"
// keeps those whose time lies below it. Order, pinning and time are numbers where the item gives
// numbers, so anchors compare as numbers; they read back as decimal text. Values, the anchor
// and the id are always bound.
template<typename Entity>
class SurveyTableDao : public BaseDAO
{
public:
    // A page of page number and size, in the ordering the params name.
    QList<Entity> findTitles(const QVariantMap &params, int pageNo, int pageSize)
    {
        QString sql = m_table.select;
        QVariantList args;
        const QString anchor = platform::Values::textOf(params, QStringLiteral("max_id"));
        const bool anchored = !StringUtil::isEmpty(anchor, true);
        const bool byOrder = platform::Values::textOf(params, QStringLiteral("orderType")) == QLatin1String("1");
        if (anchored) {
            sql += byOrder ? QStringLiteral(" WHERE orderid < ?") : QStringLiteral(" WHERE time < ?");
            args.append(anchor);
        }
        sql += byOrder ? QStringLiteral(" ORDER BY topid desc , orderid desc , time desc")
                       : QStringLiteral(" ORDER BY topid desc , time desc , orderid desc ");
        QList<Entity> records;
        for (const Row &row : executeQuery(sql, args, pageNo, pageSize)) {
            Entity entity;
            for (qsizetype index = 0; index < qsizetype(m_table.columns.size()); ++index)
                entity.*m_table.columns[std::size_t(index)].field = platform::Values::text(row.value(index));
            records.append(entity);
        }
        return records;
    }

    // Every column; an absent value is stored as NULL.
    [[nodiscard]] bool doInsert(const Entity &entity)
    {
        SqlTemplate statement(m_table.name, SqlTemplate::InsertMode);
        for (const RecordColumn<Entity> &column : m_table.columns)
            statement.addField(QString::fromLatin1(column.name), entity.*column.field);
        return logged(doExecute(statement), m_table.insertLog);
    }

    // The record's non-blank values into the row of its id: an update never blanks what is
    // stored. Nothing to write is a failed update.
    [[nodiscard]] bool doUpdate(const Entity &entity)
    {
        SqlTemplate statement(m_table.name, SqlTemplate::UpdateMode);
        for (const RecordColumn<Entity> &column : m_table.columns) {
            if (!StringUtil::isEmpty(entity.*column.field, true))
                statement.addField(QString::fromLatin1(column.name), entity.*column.field);
        }
        statement.addWhere(m_table.idColumn + QStringLiteral("=?"), {platform::Values::orNil(entity.*m_table.id)});
        return logged(doExecute(statement), m_table.updateLog);
    }

    // Merges a list reply's "info" in one step: a new id is inserted whole, a known one takes the
    // item's non-blank values, and an item without an id has no row to go to. A reply that does
    // not parse, holds "errorCode" or has an item whose fields are not text stores nothing; a
    // failed statement leaves every row as it was.
    [[nodiscard]] CacheMerge::Outcome merge(const QString &replyText, const std::function<Entity(const ReplyObject &item)> &entityOf)
    {
        const CacheMerge::Reply reply = CacheMerge::parse(replyText);
        if (reply.unusable)
            return *reply.unusable;
        const ReplyObject top(reply.object);
        const std::optional<QList<Entity>> entities = PortalReply::everyItem<Entity>(top.items("info").value_or(QList<ReplyObject>()), entityOf);
        if (!entities)
            return CacheMerge::Outcome::UnparseableReply;
        if (!top.isWhole())
            return CacheMerge::refused(top);
        return CacheMerge::mergeRows([&](bool &wrote) {
            for (const Entity &entity : *entities) {
                if (StringUtil::isEmpty(entity.*m_table.id, true))
                    continue;
                if (!(checksame(entity.*m_table.id) ? doInsert(entity) : doUpdate(entity)))
                    return false;
                wrote = true;
            }
            return true;
        });
    }

    // True when no row holds the id, so the item is new; never for an absent id.
    bool checksame(const std::optional<QString> &id)
    {
        return isNew(id, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(m_table.idColumn, m_table.name),
                     QVariantList{platform::Values::orNil(id)});
    }

protected:
    struct Table
    {
        QString name;
        QString idColumn;
        std::optional<QString> Entity::*id;
        // The select of every column, in the order of columns.
        QString select;
        std::span<const RecordColumn<Entity>> columns;
        QString insertLog;
        QString updateLog;
    };

    explicit SurveyTableDao(Table table)
        : m_table(std::move(table))
    {
    }

private:
    static bool logged(bool done, const QString &log)
    {
        if (!done)
            Console::write(log.arg(QStringLiteral("the statement failed")));
        return done;
    }

    Table m_table;
};
