#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

namespace platform {

// A notification the device shows at its fire date, kept by the device until cancelled.
struct LocalNotification
{
    enum class RepeatInterval { None, Minute, Hour, Day, Week, Month };

    QString alertBody;
    QDateTime fireDate;
    QTimeZone timeZone;
    RepeatInterval repeatInterval = RepeatInterval::None;
    qint64 applicationIconBadgeNumber = 0;
    QVariantMap userInfo;
    bool hasAction = true;

    bool operator==(const LocalNotification &other) const = default;
};

} // namespace platform
