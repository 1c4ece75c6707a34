#include "util/MessageManager.h"

#include "platform/core/Device.h"
#include "util/Console.h"
#include "util/StringUtil.h"

#include <QJsonDocument>
#include <QJsonObject>

using platform::LocalNotification;

namespace {
MessageManager::Registry &registry()
{
    static MessageManager::Registry observers;
    return observers;
}

LocalNotification::RepeatInterval repeatInterval(int repeatType)
{
    switch (repeatType) {
    case 1:
        return LocalNotification::RepeatInterval::Minute;
    case 2:
        return LocalNotification::RepeatInterval::Hour;
    case 3:
        return LocalNotification::RepeatInterval::Day;
    case 4:
        return LocalNotification::RepeatInterval::Week;
    case 5:
        return LocalNotification::RepeatInterval::Month;
    default:
        return LocalNotification::RepeatInterval::None;
    }
}
} // namespace

void MessageManager::createLocalMessage(const QString &alertBody, const QDateTime &startTime, int repeatType,
                                        qint64 iconNumber, const QVariantMap &userInfo)
{
    LocalNotification notification;
    notification.alertBody = alertBody;
    notification.fireDate = startTime;
    notification.timeZone = QTimeZone::systemTimeZone();
    notification.repeatInterval = repeatInterval(repeatType);
    notification.applicationIconBadgeNumber = iconNumber;
    notification.userInfo = userInfo;
    notification.hasAction = false;
    platform::Device::currentDevice().scheduleLocalNotification(notification);
    Console::write(QStringLiteral("localmessage:%1").arg(describe(notification)));
}

void MessageManager::removeAllLocalMessages()
{
    platform::Device::currentDevice().cancelAllLocalNotifications();
}

void MessageManager::removeLocalMessage(const LocalNotification &notification)
{
    platform::Device::currentDevice().cancelLocalNotification(notification);
}

void MessageManager::registMessage(const QString &name, std::shared_ptr<QObject> processObj,
                                   platform::NotificationCenter::Handler processMethod)
{
    if (StringUtil::isEmpty(name, true) || !processObj)
        return;
    deRegistMessage(name);
    platform::NotificationCenter::defaultCenter().addObserver(processObj.get(), name, nullptr, std::move(processMethod));
    registry().insert(name, std::move(processObj));
}

void MessageManager::deRegistMessage(const QString &name)
{
    const auto found = registry().constFind(name);
    if (found == registry().constEnd())
        return;
    platform::NotificationCenter::defaultCenter().removeObserver(found.value().get(), name);
    registry().erase(found);
}

const MessageManager::Registry &MessageManager::registMessages()
{
    return registry();
}

QString MessageManager::describe(const LocalNotification &notification)
{
    const QJsonObject description{
        {QStringLiteral("alertBody"), notification.alertBody},
        {QStringLiteral("fireDate"), notification.fireDate.toString(Qt::ISODate)},
        {QStringLiteral("timeZone"), QString::fromUtf8(notification.timeZone.id())},
        {QStringLiteral("repeatInterval"), static_cast<int>(notification.repeatInterval)},
        {QStringLiteral("applicationIconBadgeNumber"), notification.applicationIconBadgeNumber},
        {QStringLiteral("userInfo"), QJsonObject::fromVariantMap(notification.userInfo)},
    };
    return QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Compact));
}
