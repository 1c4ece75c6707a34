#include "columns/ReadMark.h"

#include "columns/TitleDao.h"
#include "util/Console.h"

bool ReadMark::markRead(TitleEntity &record)
{
    const QString read = QStringLiteral("YES");
    if (record.strInfoIsRead == read)
        return false;
    record.strInfoIsRead = read;
    // The list shows the mark either way; only the next launch would miss it.
    if (!TitleDao().doUpdate(record))
        Console::write(QStringLiteral("TitleDAO doUpdate exception:%1").arg(QStringLiteral("the read mark was not stored")));
    return true;
}
