#include "reports/OnlineEntity.h"

#include "platform/core/Values.h"

using platform::Values;

OnlineEntity OnlineEntity::fromItem(const QVariantMap &item)
{
    return {Values::textOf(item, QStringLiteral("titieId")), Values::textOf(item, QStringLiteral("titieName")),
            Values::text(item.value(QStringLiteral("total"))), Values::textOf(item, QStringLiteral("type")),
            item.value(QStringLiteral("answerArray")).toList()};
}
