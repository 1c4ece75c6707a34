#include "reports/OnlineQuestionsReply.h"

#include "util/PortalReply.h"

#include <QVariantList>

std::variant<OnlineQuestionsReply, Failure> OnlineQuestionsReply::read(const QString &replyText)
{
    const std::variant<QVariantList, Failure> reply = PortalReply::array(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    // A questionnaire is answered whole: one spoiled question refuses it.
    OnlineQuestionsReply read;
    for (const ReplyObject &item : ReplyObject::itemsOf(std::get<QVariantList>(reply))) {
        read.questions.append(OnlineEntity::fromItem(item));
        if (!item.isWhole())
            return PortalReply::spoiled(item);
    }
    return read;
}
