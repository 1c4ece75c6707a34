#pragma once

#include <QFlags>
#include <QList>
#include <QString>

namespace platform {

// How the application asks to be notified: the kinds of alert and, from system 8.0, the
// categories of actions offered on a notification.
struct UserNotificationAction
{
    enum class ActivationMode { Foreground, Background };

    QString identifier;
    QString title;
    ActivationMode activationMode = ActivationMode::Background;
    bool destructive = false;
    bool authenticationRequired = false;

    bool operator==(const UserNotificationAction &other) const = default;
};

struct UserNotificationCategory
{
    QString identifier;
    QList<UserNotificationAction> defaultContextActions;
    QList<UserNotificationAction> minimalContextActions;

    bool operator==(const UserNotificationCategory &other) const = default;
};

struct UserNotificationSettings
{
    enum Type { None = 0, Badge = 1, Sound = 2, Alert = 4 };
    Q_DECLARE_FLAGS(Types, Type)

    Types types;
    QList<UserNotificationCategory> categories;

    bool operator==(const UserNotificationSettings &other) const = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UserNotificationSettings::Types)

} // namespace platform
