// Writes 10,000 TITLE rows through the DAOs (one merge-style transaction, statements kept per
// connection) and through raw sqlite3 statements prepared once in one transaction; then reads the
// list the way the list screens do, a page of 20 after the previous page's anchor, and compares
// reading the last page with reading the first. Prints the times and their ratios.
#include "columns/TitleDao.h"
#include "platform/core/AppHome.h"
#include "util/BaseDAO.h"
#include "util/JdbcDataSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {
constexpr int rowCount = 10000;
constexpr int pageSize = 20;
constexpr int pageReads = 200;
// The order here is shared: valueFor picks its special cases by index (0, 1, 6, 13 and 14), the
// field table in recordFor runs in the same order, and the raw insert binds by it. Moving or
// adding a name means changing those too.
const char *const columns[] = {"infoid", "inforesourceid", "infotitle", "infofrom", "infopic", "infosubtext", "infotime",
                               "infotitleurl", "infosubtitle", "poilocation", "poitype", "poiname", "source", "orderid",
                               "topid", "ztname", "ztid", "infoType", "listType"};
constexpr int columnCount = sizeof(columns) / sizeof(columns[0]);

// Both writers start from this text, so they store the same rows. Row 3 gets infoid 100003,
// infotime 1418630400000 - 180000 = 1418630220000 and orderid 4. Order numbers rise while times
// fall, so ascending order number and descending time give the same sequence. The product row *
// 60000 is worked out in int, which holds it up to row 35,791.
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
        return QString::number(row + 1);
    case 14:
        return QStringLiteral("0");
    default:
        return QStringLiteral("山河资源部新闻 %1-%2").arg(row).arg(column);
    }
}

TitleEntity recordFor(int row)
{
    TitleEntity record;
    // Entry n must be the member for columns[n]. The loop below runs to columnCount, not to the
    // size of this table, so a shorter table would be read past its end.
    TitleEntity::Text TitleEntity::*const fields[] = {
        &TitleEntity::strInfoId,      &TitleEntity::strInfoResourceId, &TitleEntity::strInfoTitle,   &TitleEntity::strInfoFrom,
        &TitleEntity::strInfoPic,     &TitleEntity::strInfoSubtext,    &TitleEntity::strInfoTime,    &TitleEntity::strInfoTitleUrl,
        &TitleEntity::strSubtitle,    &TitleEntity::strPoiLocation,    &TitleEntity::strPoiType,     &TitleEntity::strPoiName,
        &TitleEntity::strSource,      &TitleEntity::strOrderId,        &TitleEntity::strTopId,       &TitleEntity::ztname,
        &TitleEntity::ztid,           &TitleEntity::infoType,          &TitleEntity::listType};
    for (int column = 0; column < columnCount; ++column)
        record.*fields[column] = valueFor(row, column);
    return record;
}

// One TitleDao serves all the rows, and the first refused insert ends the callback with false. The
// clock is read only after inTransaction has returned; a failed run gives -1, which no measured
// time can be.
double writeThroughDaosMs(const QList<TitleEntity> &records)
{
    QElapsedTimer timer;
    timer.start();
    const bool written = BaseDAO::inTransaction([&] {
        TitleDao dao;
        for (const TitleEntity &record : records) {
            if (!dao.doInsert(record))
                return false;
        }
        return true;
    });
    const double ms = timer.nsecsElapsed() / 1e6;
    return written ? ms : -1;
}

// Empties the table before the clock starts, then times everything from BEGIN to COMMIT. TITLE
// must already exist, since nothing here creates it.
double writeRawMs(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "DELETE FROM TITLE", nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    QByteArray sql = "INSERT INTO TITLE (";
    for (int column = 0; column < columnCount; ++column)
        sql += QByteArray(column ? "," : "") + columns[column];
    sql += ") VALUES (" + QByteArray("?,").repeated(columnCount - 1) + "?)";
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const QByteArray text = valueFor(row, column).toUtf8();
            // Parameters count from 1, hence column + 1. SQLITE_TRANSIENT makes SQLite copy the
            // bytes, which is needed because text is gone at the end of each pass, before the
            // step.
            sqlite3_bind_text(insert, column + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        // A stepped statement must be reset before it accepts the bindings of the next row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

// The mean time of one page read after the anchor (none: the first page), in milliseconds.
double pageReadMs(const QString &orderType, const QString &anchor, int *rowsRead)
{
    QVariantMap params{{QStringLiteral("resourceid"), QStringLiteral("12")}, {QStringLiteral("ordertype"), orderType}};
    if (!anchor.isEmpty())
        params.insert(QStringLiteral("max_id"), anchor);
    QElapsedTimer timer;
    timer.start();
    // Each read uses a fresh TitleDao and asks for page 1, so only max_id sets the position in the
    // list. rowsRead keeps the count of the last read.
    for (int read = 0; read < pageReads; ++read)
        *rowsRead = int(TitleDao().findTitles(params, 1, pageSize).size());
    return timer.nsecsElapsed() / 1e6 / pageReads;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !platform::AppHome::setRoot(home.path()))
        return 1;
    // Asked for only after the root is set above; keep that order.
    const QString path = JdbcDataSource::sharedJdbcDataSource()->dbName();
    QList<TitleEntity> records;
    for (int row = 0; row < rowCount; ++row)
        records.append(recordFor(row));

    const double raw = writeRawMs(path);
    // The raw rows are cleared so that the DAOs also start from an empty table. The DAO run comes
    // second because writeRawMs deletes what it finds, and the page reads below need rows in
    // place.
    if (!BaseDAO().executeUpdate(QStringLiteral("DELETE FROM TITLE")))
        return 1;
    const double daos = writeThroughDaosMs(records);
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };

    std::printf("TITLE: %d rows written, then pages of %d read after their anchor (mean of %d reads)\n", rowCount, pageSize, pageReads);
    std::printf("%-46s %10.2f ms\n", "write through the DAOs, one transaction", daos);
    std::printf("%-46s %10.2f ms\n", "write raw, one prepared insert, one transaction", raw);
    std::printf("%-46s %10.2f\n", "ratio DAOs / raw", ratio(daos, raw));

    // The last page: the anchor of the row just before it, by order number and by time.
    const int lastAnchorRow = rowCount - pageSize - 1;
    // The anchor row is 10000 - 20 - 1 = 9979, which leaves rows 9980 to 9999 for the last page.
    // Its order number is 9980 and its time 1418630400000 - 9979 * 60000 = 1418031660000.
    const struct
    {
        const char *name;
        QString orderType;
        QString lastAnchor;
    } orders[] = {
        {"by order number", QStringLiteral("1"), valueFor(lastAnchorRow, 13)},
        {"by time", QStringLiteral("2"), valueFor(lastAnchorRow, 6)},
    };
    for (const auto &order : orders) {
        int firstRows = 0;
        int lastRows = 0;
        const double first = pageReadMs(order.orderType, QString(), &firstRows);
        const double last = pageReadMs(order.orderType, order.lastAnchor, &lastRows);
        std::printf("%-16s first page %7.3f ms (%d rows), last page %7.3f ms (%d rows), ratio last / first %5.2f\n", order.name,
                    first, firstRows, last, lastRows, ratio(last, first));
    }
    return 0;
}
