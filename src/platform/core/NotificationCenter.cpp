#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::~NotificationCenter()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_destructionWatches))
        QObject::disconnect(connection);
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, const QObject *sender, Handler handler)
{
    if (!observer)
        return;
    watchDestruction(observer);
    add(observer, name, sender, std::move(handler));
}

void NotificationCenter::addObserver(const void *observer, const QString &name, const QObject *sender, Handler handler)
{
    if (!observer)
        return;
    add(observer, name, sender, std::move(handler));
}

void NotificationCenter::add(const void *observer, const QString &name, const QObject *sender, Handler handler)
{
    QMutexLocker locker(&m_mutex);
    m_registrations.append({observer, name, sender, std::move(handler), std::make_shared<std::atomic_bool>(false)});
}

void NotificationCenter::watchDestruction(QObject *observer)
{
    QMutexLocker locker(&m_mutex);
    if (m_destructionWatches.contains(observer))
        return;
    const void *key = observer;
    m_destructionWatches.insert(key, QObject::connect(observer, &QObject::destroyed, [this, key] {
        removeObserver(key);
    }));
}

void NotificationCenter::postNotificationName(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    const Notification notification{name, object, userInfo};
    const QObject *sender = notification.sender();
    QList<Registration> receivers;
    {
        QMutexLocker locker(&m_mutex);
        for (const Registration &registration : std::as_const(m_registrations)) {
            if (registration.name == name && (!registration.sender || registration.sender == sender))
                receivers.append(registration);
        }
    }
    // An observer removed by an earlier handler of this same post is not called.
    for (const Registration &registration : std::as_const(receivers)) {
        if (!registration.removed->load())
            registration.handler(notification);
    }
}

void NotificationCenter::postNotificationName(const QString &name, QObject *sender, const QVariantMap &userInfo)
{
    postNotificationName(name, sender ? QVariant::fromValue(sender) : QVariant(), userInfo);
}

void NotificationCenter::removeObserver(const void *observer)
{
    removeWhere([observer](const Registration &registration) { return registration.observer == observer; });
    QMutexLocker locker(&m_mutex);
    if (const auto it = m_destructionWatches.constFind(observer); it != m_destructionWatches.cend()) {
        QObject::disconnect(it.value());
        m_destructionWatches.erase(it);
    }
}

void NotificationCenter::removeObserver(const void *observer, const QString &name, const QObject *sender)
{
    removeWhere([&](const Registration &registration) {
        return registration.observer == observer && registration.name == name && (!sender || registration.sender == sender);
    });
}

bool NotificationCenter::isObserving(const void *observer, const QString &name, const QObject *sender) const
{
    QMutexLocker locker(&m_mutex);
    return std::any_of(m_registrations.cbegin(), m_registrations.cend(), [&](const Registration &registration) {
        return registration.observer == observer && registration.name == name && registration.sender == sender;
    });
}

void NotificationCenter::removeWhere(const std::function<bool(const Registration &)> &matches)
{
    QMutexLocker locker(&m_mutex);
    m_registrations.removeIf([&](const Registration &registration) {
        if (!matches(registration))
            return false;
        registration.removed->store(true);
        return true;
    });
}

} // namespace platform
