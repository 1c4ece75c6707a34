#include "reports/OnlineQuestionsReply.h"

#include "util/PortalReply.h"

#include <QVariantList>

std::variant<OnlineQuestionsReply, Failure> OnlineQuestionsReply::read(const QString &replyText)
{
    const std::variant<QVariantList, Failure> reply = PortalReply::array(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    OnlineQuestionsReply read;
    for (const QVariant &item : std::get<QVariantList>(reply))
        read.questions.append(OnlineEntity::fromItem(item.toMap()));
    return read;
}
