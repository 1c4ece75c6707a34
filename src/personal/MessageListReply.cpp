#include "personal/MessageListReply.h"

#include "columns/ListItemReply.h"
#include "util/JsonUtil.h"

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
        message.strInfoId = ListItemReply::text(item.value(QStringLiteral("titleId")));
        message.strSource = ListItemReply::text(item.value(QStringLiteral("source")));
        message.strInfoTime = ListItemReply::text(item.value(QStringLiteral("time")));
        message.strInfoSubtext = ListItemReply::text(item.value(QStringLiteral("titleSubtext")));
        message.strInfoTitle = ListItemReply::text(item.value(QStringLiteral("titleText")));
        reply.listed.append(message);
    }
    return reply;
}
