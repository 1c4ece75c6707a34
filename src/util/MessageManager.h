#pragma once

#include "platform/core/LocalNotification.h"
#include "platform/core/NotificationCenter.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

// Local notifications of the application, and one registered observer per notification name.
class MessageManager
{
public:
    using Registry = QHash<QString, std::shared_ptr<QObject>>;

    // Repeat type 1 every minute, 2 hour, 3 day, 4 week, 5 month, any other none; writes
    // "localmessage:%@" with the notification.
    static void createLocalMessage(const QString &alertBody, const QDateTime &startTime, int repeatType,
                                   qint64 iconNumber, const QVariantMap &userInfo);
    static void removeAllLocalMessages();
    static void removeLocalMessage(const platform::LocalNotification &notification);

    // Replaces any observer registered for the name; the registry keeps the observer alive.
    static void registMessage(const QString &name, std::shared_ptr<QObject> processObj,
                              platform::NotificationCenter::Handler processMethod);
    static void deRegistMessage(const QString &name);
    static const Registry &registMessages();

    static QString describe(const platform::LocalNotification &notification);
};
