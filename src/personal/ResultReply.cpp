#include "personal/ResultReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

ResultReply ResultReply::of(const QVariantMap &reply)
{
    const QVariant result = reply.value(QStringLiteral("result"));
    return {result.typeId() == QMetaType::QString && result.toString() == QLatin1String("true"),
            platform::Values::textOf(reply, QStringLiteral("message"))};
}

std::variant<ResultReply, Failure> ResultReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    return of(std::get<QVariantMap>(reply));
}
