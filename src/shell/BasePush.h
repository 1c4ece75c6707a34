#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Push registration: starts the push client, asks the system for a device token and, with
// launch options, reports the launch so that a push that started the application is opened.
class BasePush
{
public:
    static void registerNofiticationStartAppID(quint32 appID, const QString &appKey,
                                               const std::optional<QVariantMap> &launchOptions);
};
