#include "reports/CommentEntity.h"

#include "platform/core/Values.h"

CommentEntity CommentEntity::fromItem(const QVariantMap &item)
{
    auto field = [&item](const char *key) { return platform::Values::text(item.value(QString::fromLatin1(key))); };
    return {field("titleName"), field("opinionTime"), field("personName"), field("time"), field("topid"), field("orderid")};
}
