/*
 * Stores, clears and reads the rows of SUBCLASS, with a single column list serving both the insert
 * and the read.
 */
#include "personal/SubClassDao.h"

#include "util/Console.h"
#include "util/RecordColumns.h"

namespace {

// Pairs each column with its member. A new field needs an entry here and its column in the SELECT
// of findSubClass.
const RecordColumn<SubClassEntity> subClassColumns[] = {
    {"classid", &SubClassEntity::classid},
    {"classname", &SubClassEntity::classname},
    {"orderid", &SubClassEntity::orderid},
    {"classbgcolor", &SubClassEntity::classbgcolor},
};

} // namespace

bool SubClassDao::doInsert(const SubClassEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("SUBCLASS"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, subClassColumns, entity);
    // A failed insert is logged and also returned as false, so the caller decides whether to go
    // on.
    const bool done = doExecute(sqlTemplate);
    if (!done)
        Console::write(QStringLiteral("SUBCLASS doInsert exception:%1").arg(QStringLiteral("the class was not stored")));
    return done;
}

// The condition 1=1 holds for each row, so the table is emptied.
bool SubClassDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE  FROM SUBCLASS WHERE 1=1 "), QVariantList());
}

QList<SubClassEntity> SubClassDao::findSubClass()
{
    QList<SubClassEntity> records;
    for (const Row &row : executeQuery(QStringLiteral("SELECT CLASSID,CLASSNAME,ORDERID,CLASSBGCOLOR FROM SUBCLASS "), QVariantList()))
        records.append(RecordColumns::read(row, subClassColumns));
    return records;
}
