#include "personal/VersionUpdateReply.h"

#include "util/PortalReply.h"
#include "util/StringUtil.h"


std::variant<VersionUpdateReply, Failure> VersionUpdateReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply); failure && failure->reason == Failure::Reason::ErrorCode)
        return *failure;
    // Text that is no JSON object, or whose fields do not have their types, brings no news.
    const ReplyObject object(std::holds_alternative<QVariantMap>(reply) ? std::get<QVariantMap>(reply) : QVariantMap());
    VersionUpdateReply update;
    update.hasnew = object.text("hasnew") == QLatin1String("true");
    if (const std::optional<ReplyObject> updatemsg = object.object("updatemsg")) {
        const std::optional<QString> downloadurl = updatemsg->text("downloadurl");
        if (!StringUtil::isEmpty(downloadurl, false))
            update.downloadurl = downloadurl;
        update.prompt = updatemsg->longText("prompt").value_or(QString());
    }
    if (!object.isWhole()) {
        PortalReply::spoiled(object);
        return VersionUpdateReply();
    }
    return update;
}
