#include "weather/StreetReply.h"

#include "platform/core/Values.h"

#include <QVariantMap>

StreetReply StreetReply::read(const std::optional<QVariant> &reply, const QStringList &path)
{
    QVariant current = reply.value_or(QVariant());
    QStringList read;
    for (const QString &key : path) {
        if (!current.isValid())
            return {};
        if (current.typeId() != QMetaType::QVariantMap) {
            const QString owner = read.isEmpty() ? QStringLiteral("the reply") : QStringLiteral("\"%1\"").arg(read.join(QLatin1Char('/')));
            return {{}, QStringLiteral("%1 is not an object, so it has no \"%2\"").arg(owner, key)};
        }
        current = current.toMap().value(key);
        read.append(key);
    }
    return {platform::Values::text(current).value_or(QString()), {}};
}
