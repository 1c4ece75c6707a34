// Writes 10,000 TITLE rows and reads them back by pages, twice: through BaseDAO (one statement
// per call on a pooled connection, as the DAOs do it) and through raw sqlite3 statements, each
// prepared once, the writes in one transaction; prints both times and their ratios.
#include "platform/core/AppHome.h"
#include "util/BaseDAO.h"
#include "util/JdbcDataSource.h"
#include "util/SqlTemplate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {
constexpr int rowCount = 10000;
const char *const columns[] = {"infoid", "inforesourceid", "infotitle", "infofrom", "infopic", "infosubtext", "infotime",
                               "infotitleurl", "infosubtitle", "poilocation", "poitype", "poiname", "source", "orderid",
                               "topid", "ztname", "ztid", "infoType", "listType"};
constexpr int columnCount = sizeof(columns) / sizeof(columns[0]);

QString valueFor(int row, int column)
{
    switch (column) {
    case 0:
        return QString::number(100000 + row);
    case 1:
        return QStringLiteral("12");
    case 6:
        return QString::number(Q_INT64_C(1418630400000) - row * 60000);
    case 13:
        return QString::number(row);
    case 14:
        return QStringLiteral("0");
    default:
        return QStringLiteral("山河资源部新闻 %1-%2").arg(row).arg(column);
    }
}

struct Timing
{
    qint64 writeMs = 0;
    qint64 readMs = 0;
    int rowsRead = 0;
};

Timing throughBaseDao()
{
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    BaseDAO dao;
    for (int row = 0; row < rowCount; ++row) {
        SqlTemplate insert(QStringLiteral("TITLE"), SqlTemplate::InsertMode);
        for (int column = 0; column < columnCount; ++column)
            insert.addField(QString::fromLatin1(columns[column]), valueFor(row, column));
        dao.doExecute(insert);
    }
    timing.writeMs = timer.restart();
    for (int page = 1; page <= rowCount / 20; ++page) {
        timing.rowsRead += int(dao.executeQuery(QStringLiteral("SELECT infoid,infotitle,infotime,orderid FROM TITLE "
                                                        "WHERE inforesourceid in ( ? ) ORDER BY topid desc , orderid asc"),
                                         QVariantList{QStringLiteral("12")}, page, 20)
                            .size());
    }
    timing.readMs = timer.elapsed();
    return timing;
}

Timing throughRawStatements(const QString &path)
{
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "DELETE FROM TITLE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The rows are written and read inside one transaction, each statement prepared once.
    QByteArray sql = "INSERT INTO TITLE (";
    for (int column = 0; column < columnCount; ++column)
        sql += QByteArray(column ? "," : "") + columns[column];
    sql += ") VALUES (" + QByteArray("?,").repeated(columnCount - 1) + "?)";
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const QByteArray text = valueFor(row, column).toUtf8();
            sqlite3_bind_text(insert, column + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    timing.writeMs = timer.restart();
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, "SELECT infoid,infotitle,infotime,orderid FROM TITLE WHERE inforesourceid in ( ? ) "
                           "ORDER BY topid desc , orderid asc LIMIT ? OFFSET ?", -1, &select, nullptr);
    for (int page = 1; page <= rowCount / 20; ++page) {
        sqlite3_bind_text(select, 1, "12", 2, SQLITE_STATIC);
        sqlite3_bind_int(select, 2, 20);
        sqlite3_bind_int(select, 3, (page - 1) * 20);
        while (sqlite3_step(select) == SQLITE_ROW)
            ++timing.rowsRead;
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    timing.readMs = timer.elapsed();
    return timing;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !platform::AppHome::setRoot(home.path()))
        return 1;
    const QString path = JdbcDataSource::sharedJdbcDataSource()->dbName();

    const Timing dao = throughBaseDao();
    const Timing raw = throughRawStatements(path);
    const auto ratio = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };

    std::printf("TITLE rows: %d written, then read back by pages of 20\n", rowCount);
    std::printf("%-32s %8s %8s %8s %6s\n", "", "write ms", "read ms", "total ms", "rows");
    std::printf("%-32s %8lld %8lld %8lld %6d\n", "BaseDAO (statement per call)", static_cast<long long>(dao.writeMs),
                static_cast<long long>(dao.readMs), static_cast<long long>(dao.writeMs + dao.readMs), dao.rowsRead);
    std::printf("%-32s %8lld %8lld %8lld %6d\n", "raw sqlite3 (one transaction)", static_cast<long long>(raw.writeMs),
                static_cast<long long>(raw.readMs), static_cast<long long>(raw.writeMs + raw.readMs), raw.rowsRead);
    std::printf("%-32s %8.1f %8.1f %8.1f\n", "ratio BaseDAO / raw", ratio(dao.writeMs, raw.writeMs),
                ratio(dao.readMs, raw.readMs), ratio(dao.writeMs + dao.readMs, raw.writeMs + raw.readMs));
    return 0;
}
