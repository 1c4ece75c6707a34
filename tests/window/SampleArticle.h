#pragma once

#include "columns/TitleEntity.h"

#include <QString>

// The window cases' articles: the nth of an invented column, an article of the portal's.
inline TitleEntity sampleArticle(int n)
{
    TitleEntity record;
    record.strInfoId = QString::number(6100 + n);
    record.strInfoTitle = QStringLiteral("山河资源部示例文章%1").arg(n);
    record.strInfoSubtext = QStringLiteral("示例摘要");
    record.strInfoTime = QStringLiteral("1262304000000");
    record.strSource = QStringLiteral("示例来源");
    record.infoType = QStringLiteral("1");
    record.strInfoResourceId = QStringLiteral("11");
    return record;
}
