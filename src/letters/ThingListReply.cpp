#include "letters/ThingListReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

using platform::Values;

std::variant<ThingListReply, Failure> ThingListReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariantMap &values = std::get<QVariantMap>(object);
    ThingListReply reply{Values::textOf(values, QStringLiteral("result")), Values::textOf(values, QStringLiteral("message")),
                         Values::text(values.value(QStringLiteral("hasmore"))), {}};
    for (const QVariant &item : values.value(QStringLiteral("transactlist")).toList()) {
        const QVariantMap fields = item.toMap();
        QVariantMap row;
        for (const char *key : {"id", "title", "submitdate", "state"}) {
            const QString name = QString::fromLatin1(key);
            if (fields.contains(name))
                row.insert(name, Values::text(fields.value(name)).value_or(QString()));
        }
        reply.rows.append(row);
    }
    return reply;
}
