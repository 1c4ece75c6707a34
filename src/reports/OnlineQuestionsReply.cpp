/*
 * Turns a reply's text into questions in two steps: PortalReply yields an array or a Failure,
 * which is passed on unchanged, and OnlineEntity::fromItem then reads the items.
 */
#include "reports/OnlineQuestionsReply.h"

#include "util/PortalReply.h"

#include <QVariantList>

std::variant<OnlineQuestionsReply, Failure> OnlineQuestionsReply::read(const QString &replyText)
{
    const std::variant<QVariantList, Failure> reply = PortalReply::array(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    // A questionnaire is answered whole: one spoiled question refuses it.
    const std::optional<QList<OnlineEntity>> questions =
        PortalReply::everyItem<OnlineEntity>(ReplyObject::itemsOf(std::get<QVariantList>(reply)), OnlineEntity::fromItem);
    // No list means the items were refused, so the caller never gets part of a questionnaire.
    if (!questions)
        return Failure{Failure::Reason::Unparseable, QStringLiteral("spoiled question")};
    return OnlineQuestionsReply{*questions};
}
