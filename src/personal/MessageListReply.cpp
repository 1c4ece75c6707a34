#include "personal/MessageListReply.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"

using platform::Values;

MessageListReply MessageListReply::read(const QString &replyText)
{
    MessageListReply reply;
    const QVariant parsed = JsonUtil::jsonStringToObject(replyText).value_or(QVariant());
    if (parsed.metaType().id() != QMetaType::QVariantList)
        return reply;
    for (const QVariant &element : parsed.toList()) {
        if (element.metaType().id() != QMetaType::QVariantMap)
            continue;
        const QVariantMap item = element.toMap();
        TitleEntity message;
        message.strInfoId = Values::text(item.value(QStringLiteral("titleId")));
        message.strSource = Values::text(item.value(QStringLiteral("source")));
        message.strInfoTime = Values::text(item.value(QStringLiteral("time")));
        message.strInfoSubtext = Values::text(item.value(QStringLiteral("titleSubtext")));
        message.strInfoTitle = Values::text(item.value(QStringLiteral("titleText")));
        reply.listed.append(message);
    }
    return reply;
}
