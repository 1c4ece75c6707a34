/*
 * Turns a reply text into a page of opinions or a failure. A failure of the general parse is
 * passed on unchanged.
 */
#include "personal/FeedListReply.h"

#include "util/PortalReply.h"

std::variant<FeedListReply, Failure> FeedListReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    FeedListReply page;
    const QVariant infolist = std::get<QVariantMap>(reply).value(QStringLiteral("infolist"));
    // A missing "infolist", or one that is no array, skips this block and yields an empty page,
    // which callers receive as a success.
    if (infolist.typeId() == QMetaType::QVariantList) {
        page.infolist = PortalReply::wholeItems<QVariantMap>(ReplyObject::itemsOf(infolist.toList()), [](const ReplyObject &opinion) {
            opinion.holds({{"content", ReplyObject::Kind::LongText},
                           {"createtime", ReplyObject::Kind::Text},
                           {"loginname", ReplyObject::Kind::Text}});
            return opinion.fields();
        });
    }
    return page;
}
