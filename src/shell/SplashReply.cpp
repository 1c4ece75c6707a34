#include "shell/SplashReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <QVariantList>
#include <QVariantMap>

using platform::Values;

std::variant<SplashReply, Failure> SplashReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap object = std::get<QVariantMap>(reply);
    SplashReply splash;
    for (const QVariant &pic : object.value(QStringLiteral("pics")).toList()) {
        const QVariantMap map = pic.toMap();
        auto field = [&map](const char *key) { return Values::textOf(map, QString::fromLatin1(key)); };
        splash.pics.append({field("text"), field("pic"), field("link")});
    }
    splash.flag = Values::text(object.value(QStringLiteral("flag")));
    return splash;
}
