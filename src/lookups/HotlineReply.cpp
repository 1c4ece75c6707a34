#include "lookups/HotlineReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <QVariantMap>

using platform::Values;

std::variant<HotlineReply, Failure> HotlineReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariantMap &fields = std::get<QVariantMap>(object);
    HotlineReply reply;
    reply.telephonename = Values::textOf(fields, QStringLiteral("telephonename"));
    reply.telephoneimage = Values::textOf(fields, QStringLiteral("telephoneimage"));
    reply.telephoneurl = Values::textOf(fields, QStringLiteral("telephoneurl"));
    reply.telephonedetail = Values::textOf(fields, QStringLiteral("telephonedetail"));
    if (!Values::isNilOrNull(fields.value(QStringLiteral("telephonenumber"))))
        reply.numbers = Values::textOf(fields, QStringLiteral("telephonenumber")).split(QLatin1Char(','));
    reply.isEmpty = fields.isEmpty();
    return reply;
}
