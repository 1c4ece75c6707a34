#include "shell/SplashReply.h"

#include "util/PortalReply.h"

#include <QVariantList>
#include <QVariantMap>

std::variant<SplashReply, Failure> SplashReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    // The stamp is cached with the pictures it names: one spoiled picture refuses them all.
    const ReplyObject object(std::get<QVariantMap>(reply));
    const std::optional<QList<SplashEntity>> pics =
        PortalReply::everyItem<SplashEntity>(object.items("pics").value_or(QList<ReplyObject>()), [](const ReplyObject &pic) {
            auto field = [&pic](const char *key) { return pic.text(key).value_or(QString()); };
            return SplashEntity{field("text"), field("pic"), field("link")};
        });
    if (!pics)
        return Failure{Failure::Reason::Unparseable, QStringLiteral("spoiled picture")};
    SplashReply splash{*pics, object.text("flag")};
    if (!object.isWhole())
        return PortalReply::spoiled(object);
    return splash;
}
