#pragma once

#include "util/SqlTemplate.h"
#include "util/SqlitePool.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

// Base of every DAO: one statement per call on a pooled connection. Updates answer whether the
// statement ran; queries give every row as a list of column values in select order (text as
// QString, integer as qint64, real as double, blob as QByteArray, NULL as the null marker),
// empty when there is none or the statement failed. Nothing is thrown.
//
// Inside inTransaction() every call of this thread runs on the scope's connection, in its
// transaction, and a failing statement fails the whole scope.
//
// The "list" forms take their arguments as a braced list and stop at the first nil, as the
// device's nil-terminated lists do; the array forms bind every element (nil as NULL).
class BaseDAO
{
public:
    using Row = QVariantList;
    using Rows = QList<Row>;

    // Takes the pool and the debug switch of the data source (setting up the database first).
    BaseDAO();
    virtual ~BaseDAO();

    // Runs block with every DAO call of this thread inside one transaction on one pooled
    // connection: commits when the block returns true and no statement failed, otherwise rolls
    // back. True when it committed. A scope opened inside another joins it, and its failure
    // fails the outer one.
    [[nodiscard]] static bool inTransaction(const std::function<bool()> &block);

    [[nodiscard]] bool doExecute(const SqlTemplate &sqlTemplate);

    Rows executeQuery(const QString &sql, std::initializer_list<QVariant> args = {});
    Rows executeQuery(const QString &sql, const QVariantList &arrayArgs);
    Rows executeQuery(const QString &sql, const QVariantList &arrayArgs, int pageNo, int pageSize);
    Rows executeQuery(const QString &sql, int pageNo, int pageSize, std::initializer_list<QVariant> args = {});
    Rows executeQuery(const QString &sql, const QVariantMap &dicArgs);
    Rows executeQuery(const QString &sql, const QVariantMap &dicArgs, int pageNo, int pageSize);

    [[nodiscard]] bool executeUpdate(const QString &sql, std::initializer_list<QVariant> args = {});
    [[nodiscard]] bool executeUpdate(const QString &sql, const QVariantList &arrayArgs);
    [[nodiscard]] bool executeUpdate(const QString &sql, const QVariantMap &dicArgs);

    // Reads every row of a result (nothing: an empty list) and closes it.
    static Rows resultToArray(SqliteResult *result);
    static void closeResult(SqliteResult *result);

    // " LIMIT size OFFSET |page - 1| * size": pages count from 1, and page 0 reads like page 2.
    static QString pageClause(int pageNo, int pageSize);

protected:
    // The presence test of every DAO's checkSame: true when the query finds no row, so the item
    // is new. An item without an id is never new: nothing tells it from the stored rows.
    bool isNew(const std::optional<QString> &id, const QString &sql, const QVariantList &args);

private:
    // Runs one statement on the open scope's connection or on one taken from the pool; a
    // failure inside a scope fails the scope.
    bool onConnection(const std::function<bool(SqliteConnection &)> &statement);
    template<typename Args>
    Rows query(const QString &sql, const Args &args);
    template<typename Args>
    bool update(const QString &sql, const Args &args);
    static QVariantList untilFirstNil(std::initializer_list<QVariant> args);

    std::shared_ptr<SqlitePool> m_pool;
    bool m_debug = false;
};
