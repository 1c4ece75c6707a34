// Merges a 20-item "infolist.do" reply into an empty list (the flag rule, the clear, the stamp and
// an insert per item, in one transaction) and, for comparison, writes the same 20 rows with one
// prepared raw sqlite3 insert inside one transaction; prints both and their ratio.
#include "columns/InfoListMerge.h"
#include "columns/ListItemReply.h"
#include "platform/core/AppHome.h"
#include "util/BaseDAO.h"
#include "util/JdbcDataSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Both timings add up this many rounds, and main divides both sums by this constant, so the two
// means stay comparable when it changes.
constexpr int rounds = 300;
constexpr int itemCount = 20;

// Builds a reply with one resource group, number 101, as compact JSON text. Both measurements take
// their rows from this one text, so they write the same titles.
QString reply()
{
    QJsonArray items;
    for (int n = 0; n < itemCount; ++n) {
        // Times fall by one hour per item: item 0 has 1796947200000, item 1 has 1796943600000. The
        // product n * 3600000 is computed in int, which holds it up to n = 596. The types run from
        // 1 to 9 and start again, so n = 8 gives 9 and n = 9 gives 1.
        items.append(QJsonObject{
            {QStringLiteral("titleid"), QString::number(101001 + n)},
            {QStringLiteral("titletext"), QStringLiteral("山河资源部部署开展年度土地卫片执法检查（第%1期）").arg(n + 1)},
            {QStringLiteral("subtitle"), QString()},
            {QStringLiteral("time"), QString::number(Q_INT64_C(1796947200000) - n * 3600000)},
            {QStringLiteral("url"), QString()},
            {QStringLiteral("imageurl"), QStringLiteral("http://127.0.0.1:8080/pictures/source/meeting.jpg")},
            {QStringLiteral("titlesubtext"), QStringLiteral("近日，有关工作取得新进展，相关部门将继续加强统筹协调。")},
            {QStringLiteral("topid"), n < 2 ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("orderid"), QString::number(n + 1)},
            {QStringLiteral("poilocation"), QString()},
            {QStringLiteral("address"), QString()},
            {QStringLiteral("poitype"), QString()},
            {QStringLiteral("source"), QStringLiteral("山河资源导报")},
            {QStringLiteral("zname"), QString()},
            {QStringLiteral("ztid"), QString()},
            {QStringLiteral("infotype"), QString::number(1 + n % 9)},
            {QStringLiteral("listtype"), QString::number(1 + n % 9)},
        });
    }
    const QJsonObject group{{QStringLiteral("resourceid"), QStringLiteral("101")}, {QStringLiteral("resname"), QStringLiteral("要闻")},
                            {QStringLiteral("flag"), QStringLiteral("5d41402abc4b2a76b9719d911017c592")},
                            {QStringLiteral("resourcetitle"), items}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("resource"), QJsonArray{group}}}).toJson(QJsonDocument::Compact));
}

// FLAGS has to go as well as TITLE: the reply carries the same flag in each round, and the merge
// must not meet what an earlier round left there. If the first delete fails, the second is not
// tried.
bool emptyTables(BaseDAO &dao)
{
    return dao.executeUpdate(QStringLiteral("DELETE FROM TITLE"), QVariantList())
        && dao.executeUpdate(QStringLiteral("DELETE FROM FLAGS"), QVariantList());
}

// Returns the summed nanoseconds, or -1 as soon as a clear fails or a round does not end in
// Stored. The -1 is still negative after main's divisions, which is how main recognises it.
qint64 mergeNs(const QString &text)
{
    BaseDAO dao;
    qint64 total = 0;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        if (!emptyTables(dao))
            return -1;
        // Starting the timer again here keeps the deletes out of the sum.
        timer.start();
        const CacheMerge::Outcome outcome = InfoListMerge().insertInfoTable(text);
        total += timer.nsecsElapsed();
        if (outcome != CacheMerge::Outcome::Stored)
            return -1;
    }
    return total;
}

// The text must be one that resourceGroups can read, since its result is dereferenced directly.
// Returns the summed nanoseconds of the raw writes.
qint64 rawNs(const QString &text, const QString &path)
{
    // The conversion is the same as the merge's, outside the timing: only the writes are compared.
    const QVariantMap group = ListItemReply::resourceGroups(text)->value(0).toMap();
    QList<TitleEntity> records;
    const QVariantList items = ListItemReply::items(group).value_or(QVariantList());
    for (const QVariant &item : items)
        records.append(ListItemReply::titleEntity(ReplyObject(group), ReplyObject(item)));

    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // Prepared once and reused for each row, so parsing the SQL is not part of the timing. TITLE
    // must already exist in the database at this point.
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO TITLE (infoid,inforesourceid,infotitle,infofrom,infopic,infosubtext,infotime,infotitleurl,"
                       "infosubtitle,poilocation,poitype,poiname,source,orderid,topid,ztname,ztid,infoType,listType) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    qint64 total = 0;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        sqlite3_exec(db, "DELETE FROM TITLE", nullptr, nullptr, nullptr);
        timer.start();
        // The explicit transaction gives one commit per round; without it SQLite would commit
        // after each of the 20 inserts. The DELETE above stays outside the timing, as in mergeNs.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const TitleEntity &record : std::as_const(records)) {
            // The order must follow the column list of the INSERT: 19 values for 19 placeholders,
            // bound purely by position.
            const TitleEntity::Text values[] = {record.strInfoId, record.strInfoResourceId, record.strInfoTitle, record.strInfoFrom,
                                                record.strInfoPic, record.strInfoSubtext, record.strInfoTime, record.strInfoTitleUrl,
                                                record.strSubtitle, record.strPoiLocation, record.strPoiType, record.strPoiName,
                                                record.strSource, record.strOrderId, record.strTopId, record.ztname,
                                                record.ztid, record.infoType, record.listType};
            // SQLite numbers statement parameters from 1, not 0.
            int index = 1;
            for (const TitleEntity::Text &value : values) {
                // An absent text becomes NULL, while a text that is present but empty is stored as
                // an empty string.
                if (value) {
                    const QByteArray bytes = value->toUtf8();
                    // SQLITE_TRANSIENT makes SQLite take its own copy; bytes is destroyed at the
                    // end of this block, before the step reads the value.
                    sqlite3_bind_text(insert, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_null(insert, index);
                }
                ++index;
            }
            sqlite3_step(insert);
            // A statement must be reset before it can be bound again. Reset keeps the old
            // bindings, but each parameter is bound anew for the next record, so nothing carries
            // over.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        total += timer.nsecsElapsed();
    }
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // The root is set before the data source is asked for its path below, so that the path is
    // worked out with the temporary home in place.
    if (!home.isValid() || !platform::AppHome::setRoot(home.path()))
        return 1;
    const QString path = JdbcDataSource::sharedJdbcDataSource()->dbName();
    const QString text = reply();

    // Nanoseconds over all rounds become milliseconds per round: a total of 600,000,000 over 300
    // rounds is 2,000,000 ns, or 2 ms.
    const double merge = double(mergeNs(text)) / rounds / 1e6;
    const double raw = double(rawNs(text, path)) / rounds / 1e6;
    std::printf("A %d-item infolist.do reply into an empty list, mean of %d rounds\n", itemCount, rounds);
    if (merge < 0)
        return 1;
    std::printf("%-44s %10.3f ms\n", "merge (flag rule, clear, stamp, 20 inserts)", merge);
    std::printf("%-44s %10.3f ms\n", "raw prepared inserts in one transaction", raw);
    std::printf("%-44s %10.1f\n", "ratio merge / raw", raw > 0 ? merge / raw : 0.0);
    return 0;
}
