#include "SampleJson.h"

#include <QStringList>

qint64 SampleJson::number(const QJsonObject &item, const QString &key)
{
    return item.value(key).toString().toLongLong();
}

quint32 SampleJson::seedOf(const QString &id)
{
    quint32 seed = 0;
    for (const QChar c : id)
        seed = seed * 31 + c.unicode();
    return seed;
}

QJsonValue SampleJson::onPortal(const QJsonValue &addresses, const QUrl &base)
{
    if (!addresses.isString())
        return addresses;
    QStringList pieces = addresses.toString().split(QLatin1Char(','));
    for (QString &piece : pieces) {
        if (piece.startsWith(QLatin1Char('/')))
            piece.prepend(base.toString());
    }
    return pieces.join(QLatin1Char(','));
}
