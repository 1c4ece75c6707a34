#include "util/PortalReply.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"

#include <QMetaType>

#include <algorithm>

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

bool PortalReply::isCleanText(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    return std::none_of(text.cbegin(), text.cend(), [](QChar character) { return character.category() == QChar::Other_Control; });
}

bool PortalReply::holdsTexts(const QVariantMap &record, const QStringList &keys)
{
    return std::all_of(keys.cbegin(), keys.cend(), [&record](const QString &key) {
        const auto found = record.constFind(key);
        return found == record.cend() || platform::Values::isNullMarker(*found) || isCleanText(*found);
    });
}
