#include "reading/CommentListReply.h"

#include "util/PortalReply.h"

std::variant<CommentListReply, Failure> CommentListReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // Comments are only shown: one whose fields do not have their types is left out.
    CommentListReply reply;
    const QVariantList infolist = std::get<QVariantMap>(object).value(QStringLiteral("infolist")).toList();
    reply.items = PortalReply::wholeItems<QVariantMap>(ReplyObject::itemsOf(infolist), [](const ReplyObject &comment) {
        // Ids, times and counts may come as numbers; the comment itself may run over lines.
        using Kind = ReplyObject::Kind;
        comment.holds({{"commentid", Kind::Text},
                       {"clienttype", Kind::Text},
                       {"context", Kind::LongText},
                       {"infotime", Kind::Text},
                       {"address", Kind::Text},
                       {"name", Kind::Text},
                       {"nameimage", Kind::Text},
                       {"goodnum", Kind::Text},
                       {"isgood", Kind::Text}});
        return comment.fields();
    });
    return reply;
}
