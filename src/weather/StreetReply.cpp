/*
 * Turns the map service's reply text into single values: parsing gives a variant, and the readers
 * then walk it key by key. A missing key and a wrong shape stay apart, the first giving an empty
 * reply and the second a problem text.
 */
#include "weather/StreetReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

StreetReply StreetReply::read(const std::optional<QVariant> &reply, const QStringList &path)
{
    QVariant current = reply.value_or(QVariant());
    QStringList read;
    for (const QString &key : path) {
        if (!current.isValid())
            return {};
        if (current.typeId() != QMetaType::QVariantMap) {
            // Names the part of the path read so far. If "result" holds 5, the path
            // result/location/lat stops at its second key with: "result" is not an object, so it
            // has no "location".
            const QString owner = read.isEmpty() ? QStringLiteral("the reply") : QStringLiteral("\"%1\"").arg(read.join(QLatin1Char('/')));
            return {{}, QStringLiteral("%1 is not an object, so it has no \"%2\"").arg(owner, key)};
        }
        current = current.toMap().value(key);
        read.append(key);
    }
    return {platform::Values::text(current).value_or(QString()), {}};
}

StreetReply StreetReply::panoramaId(const QVariant &reply)
{
    return read(reply, {QStringLiteral("detail"), QStringLiteral("id")});
}

std::variant<QVariant, Failure> StreetReply::parse(QString replyText)
{
    // JSON allows no raw line break inside a string, and between tokens a break means nothing, so
    // both kinds are dropped before parsing.
    replyText.remove(QLatin1Char('\n'));
    replyText.remove(QLatin1Char('\r'));
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const QVariantMap *map = std::get_if<QVariantMap>(&object))
        return QVariant(*map);
    const Failure failure = std::get<Failure>(object);
    // Only text that did not parse as an object is tried as an array. If that fails too, the
    // failure of the first attempt is returned.
    if (failure.reason == Failure::Reason::Unparseable) {
        const std::variant<QVariantList, Failure> array = PortalReply::array(replyText);
        if (const QVariantList *list = std::get_if<QVariantList>(&array))
            return QVariant(*list);
    }
    return failure;
}

StreetPosition StreetPosition::read(const QVariant &reply)
{
    const QStringList location{QStringLiteral("result"), QStringLiteral("location")};
    return {StreetReply::read(reply, location + QStringList{QStringLiteral("lat")}),
            StreetReply::read(reply, location + QStringList{QStringLiteral("lng")})};
}
