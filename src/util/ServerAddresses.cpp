#include "util/ServerAddresses.h"

#include "platform/core/Settings.h"

namespace {
QString baseAddress(const QString &key)
{
    QString address = platform::Settings::instance().value(key);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
} // namespace

QString ServerAddresses::portal()
{
    return baseAddress(QStringLiteral("portal-url"));
}

QString ServerAddresses::lookup()
{
    const QString address = baseAddress(QStringLiteral("lookup-url"));
    return address.isEmpty() ? portal() : address;
}

QString ServerAddresses::interaction()
{
    const QString address = baseAddress(QStringLiteral("interaction-url"));
    return address.isEmpty() ? portal() : address;
}

QString ServerAddresses::portalInterface(const QString &name)
{
    return portal() + QStringLiteral("/app/interfaces/") + name;
}
