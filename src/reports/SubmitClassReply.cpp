/*
 * Turns the category answer into a list of field maps, and hands back the failure unchanged when
 * the answer cannot be read as an array.
 */
#include "reports/SubmitClassReply.h"

#include "util/PortalReply.h"

#include <QVariantList>

std::variant<SubmitClassReply, Failure> SubmitClassReply::read(const QString &replyText)
{
    const std::variant<QVariantList, Failure> reply = PortalReply::array(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    // A category whose id or name is not text gets no button.
    SubmitClassReply categories;
    // A bad entry costs only itself: of three categories, one with a number as its "classid", the
    // other two remain.
    categories.classes = PortalReply::wholeItems<QVariantMap>(ReplyObject::itemsOf(std::get<QVariantList>(reply)), [](const ReplyObject &category) {
        category.holds({{"classid", ReplyObject::Kind::Text}, {"classname", ReplyObject::Kind::Text}});
        return category.fields();
    });
    return categories;
}
