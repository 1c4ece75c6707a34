#include "personal/MessageListReply.h"

#include "util/JsonUtil.h"
#include "util/PortalReply.h"

MessageListReply MessageListReply::read(const QString &replyText)
{
    MessageListReply reply;
    const QVariant parsed = JsonUtil::jsonStringToObject(replyText).value_or(QVariant());
    if (parsed.metaType().id() != QMetaType::QVariantList)
        return reply;
    reply.listed = PortalReply::wholeItems<TitleEntity>(ReplyObject::itemsOf(parsed.toList()), [](const ReplyObject &item) {
        TitleEntity message;
        message.strInfoId = item.textOrNumber("titleId");
        message.strSource = item.textOrNumber("source");
        message.strInfoTime = item.textOrNumber("time");
        message.strInfoSubtext = item.read("titleSubtext", ReplyObject::Kind::LongTextOrNumber);
        message.strInfoTitle = item.textOrNumber("titleText");
        return message;
    });
    return reply;
}
