#include "personal/VersionUpdateReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"
#include "util/StringUtil.h"

using platform::Values;

std::variant<VersionUpdateReply, Failure> VersionUpdateReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply); failure && failure->reason == Failure::Reason::ErrorCode)
        return *failure;
    const QVariantMap object = std::holds_alternative<QVariantMap>(reply) ? std::get<QVariantMap>(reply) : QVariantMap();
    VersionUpdateReply update;
    const QVariant hasnew = object.value(QStringLiteral("hasnew"));
    update.hasnew = !StringUtil::isEmpty(hasnew, false) && Values::text(hasnew) == QLatin1String("true");
    const QVariantMap updatemsg = object.value(QStringLiteral("updatemsg")).toMap();
    const QVariant downloadurl = updatemsg.value(QStringLiteral("downloadurl"));
    if (!StringUtil::isEmpty(downloadurl, false))
        update.downloadurl = Values::text(downloadurl).value_or(QString());
    update.prompt = Values::textOf(updatemsg, QStringLiteral("prompt"));
    return update;
}
