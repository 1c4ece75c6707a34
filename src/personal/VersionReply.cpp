#include "personal/VersionReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

std::variant<VersionReply, Failure> VersionReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap &object = std::get<QVariantMap>(reply);
    VersionReply version;
    const QVariant hasnew = object.value(QStringLiteral("hasnew"));
    if (hasnew.typeId() == QMetaType::QString)
        version.hasnew = hasnew.toString();
    version.updatemsg = object.value(QStringLiteral("updatemsg")).toMap();
    version.downloadurl = platform::Values::textOf(object, QStringLiteral("downloadurl"));
    return version;
}
