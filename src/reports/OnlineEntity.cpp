#include "reports/OnlineEntity.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"

using platform::Values;

OnlineEntity OnlineEntity::fromItem(const QVariantMap &item)
{
    return {Values::textOf(item, QStringLiteral("titieId")), Values::textOf(item, QStringLiteral("titieName")),
            Values::text(item.value(QStringLiteral("total"))), Values::textOf(item, QStringLiteral("type")),
            item.value(QStringLiteral("answerArray")).toList()};
}

QList<OnlineEntity> OnlineEntity::listOf(const QString &replyText)
{
    const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
    QList<OnlineEntity> questions;
    if (!reply || reply->typeId() != QMetaType::QVariantList)
        return questions;
    for (const QVariant &item : reply->toList())
        questions.append(fromItem(item.toMap()));
    return questions;
}
