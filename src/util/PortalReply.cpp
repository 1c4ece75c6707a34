#include "util/PortalReply.h"

#include "util/Console.h"
#include "util/JsonUtil.h"

#include <QMetaType>

namespace {

Failure unparseable(const QString &replyText)
{
    return replyText.isEmpty() ? PortalReply::emptyReply() : Failure{Failure::Reason::Unparseable, replyText.left(80)};
}

} // namespace

std::variant<QVariantMap, Failure> PortalReply::object(const QString &replyText)
{
    const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
    if (!reply || reply->metaType().id() != QMetaType::QVariantMap)
        return unparseable(replyText);
    QVariantMap object = reply->toMap();
    if (object.contains(QStringLiteral("errorCode")))
        return Failure{Failure::Reason::ErrorCode, object.value(QStringLiteral("errorCode")).toString()};
    return object;
}

std::variant<QVariantList, Failure> PortalReply::array(const QString &replyText)
{
    const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
    if (reply && reply->metaType().id() == QMetaType::QVariantList)
        return reply->toList();
    // A refusal is an object even where a list was asked for.
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    return unparseable(replyText);
}

bool PortalReply::isUnusableAnswer(const Failure &failure)
{
    return failure.isUnusableReply() && failure != emptyReply();
}

Failure PortalReply::emptyReply()
{
    return {Failure::Reason::Unparseable, QStringLiteral("empty reply")};
}

Failure PortalReply::spoiled(const ReplyObject &object)
{
    Console::write(QStringLiteral("PortalReply: a reply whose \"%1\" does not have its type is refused").arg(object.spoiledBy()));
    return {Failure::Reason::Unparseable, QStringLiteral("spoiled field ") + object.spoiledBy()};
}

void PortalReply::leftOut(const ReplyObject &item)
{
    Console::write(QStringLiteral("PortalReply: an item whose \"%1\" does not have its type is left out").arg(item.spoiledBy()));
}
