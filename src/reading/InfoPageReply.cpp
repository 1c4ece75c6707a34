#include "reading/InfoPageReply.h"

#include "util/PortalReply.h"

std::variant<InfoPageReply, Failure> InfoPageReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariantMap &content = std::get<QVariantMap>(object);
    const auto textOf = [&content](const QString &key) -> std::optional<QString> {
        const QVariant value = content.value(key);
        return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
    };
    return InfoPageReply{textOf(QStringLiteral("titlecontent")), textOf(QStringLiteral("url")), textOf(QStringLiteral("downurl"))};
}
