#include "columns/ReadMark.h"

#include "columns/TitleDao.h"

bool ReadMark::markRead(TitleEntity &record)
{
    const QString read = QStringLiteral("YES");
    if (record.strInfoIsRead == read)
        return false;
    record.strInfoIsRead = read;
    TitleDao().doUpdate(record);
    return true;
}
