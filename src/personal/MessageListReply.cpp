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
        message.strInfoId = item.text("titleId");
        message.strSource = item.text("source");
        message.strInfoTime = item.text("time");
        message.strInfoSubtext = item.read("titleSubtext", ReplyObject::Kind::LongText);
        message.strInfoTitle = item.text("titleText");
        return message;
    });
    return reply;
}
