#pragma once

#include "util/SqlTemplate.h"
#include "util/SqlitePool.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <memory>

// Base of every DAO: one statement per call on a pooled connection. Updates answer whether the
// statement ran; queries give every row as a list of column values in select order (text as
// QString, integer as qint64, real as double, blob as QByteArray, NULL as the null marker),
// empty when there is none or the statement failed. Nothing is thrown.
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

    bool doExecute(const SqlTemplate &sqlTemplate);

    Rows executeQuery(const QString &sql, std::initializer_list<QVariant> args = {});
    Rows executeQuery(const QString &sql, const QVariantList &arrayArgs);
    Rows executeQuery(const QString &sql, const QVariantList &arrayArgs, int pageNo, int pageSize);
    Rows executeQuery(const QString &sql, int pageNo, int pageSize, std::initializer_list<QVariant> args = {});
    Rows executeQuery(const QString &sql, const QVariantMap &dicArgs);
    Rows executeQuery(const QString &sql, const QVariantMap &dicArgs, int pageNo, int pageSize);

    bool executeUpdate(const QString &sql, std::initializer_list<QVariant> args = {});
    bool executeUpdate(const QString &sql, const QVariantList &arrayArgs);
    bool executeUpdate(const QString &sql, const QVariantMap &dicArgs);

    // Reads every row of a result (nothing: an empty list) and closes it.
    static Rows resultToArray(SqliteResult *result);
    static void closeResult(SqliteResult *result);

    // " LIMIT size OFFSET |page - 1| * size": pages count from 1, and page 0 reads like page 2.
    static QString pageClause(int pageNo, int pageSize);

protected:
    std::shared_ptr<SqlitePool> pool() const { return m_pool; }
    bool debug() const { return m_debug; }

private:
    template<typename Args>
    Rows query(const QString &sql, const Args &args);
    template<typename Args>
    bool update(const QString &sql, const Args &args);
    static QVariantList untilFirstNil(std::initializer_list<QVariant> args);

    std::shared_ptr<SqlitePool> m_pool;
    bool m_debug = false;
};
