#include "reports/PostAnswerReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<PostAnswerReply, Failure> PostAnswerReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap &answer = std::get<QVariantMap>(reply);
    auto field = [&answer](const char *key) { return platform::Values::textOf(answer, QString::fromLatin1(key)); };
    return PostAnswerReply{field("result"), field("message"), field("autoaudit")};
}
