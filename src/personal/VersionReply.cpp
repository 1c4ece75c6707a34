#include "personal/VersionReply.h"

#include "util/PortalReply.h"

std::variant<VersionReply, Failure> VersionReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const ReplyObject object(std::get<QVariantMap>(reply));
    VersionReply version;
    version.hasnew = object.text("hasnew");
    if (const std::optional<ReplyObject> updatemsg = object.object("updatemsg")) {
        updatemsg->holds({{"newversion", ReplyObject::Kind::Text}, {"prompt", ReplyObject::Kind::LongText}});
        version.updatemsg = updatemsg->fields();
    }
    version.downloadurl = object.text("downloadurl").value_or(QString());
    if (!object.isWhole())
        return PortalReply::spoiled(object);
    return version;
}
