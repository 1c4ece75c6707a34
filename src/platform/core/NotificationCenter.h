#pragma once

#include "platform/core/Notification.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {

// Named broadcasts within the process. Delivery is synchronous, on the posting thread, to the
// observers in the order they were added. An observer is any address that names the
// registration; when it is a QObject its destruction removes it, so no call reaches a dead
// object.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    NotificationCenter() = default;
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // A null sender observes the name from any sender.
    void addObserver(QObject *observer, const QString &name, const QObject *sender, Handler handler);
    void addObserver(const void *observer, const QString &name, const QObject *sender, Handler handler);

    void postNotificationName(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    void postNotificationName(const QString &name, QObject *sender, const QVariantMap &userInfo = {});

    // Every registration of the observer.
    void removeObserver(const void *observer);
    // The observer's registrations for the name; with a sender, only those for that sender.
    void removeObserver(const void *observer, const QString &name, const QObject *sender = nullptr);
    // Whether the observer is registered for the name from exactly that sender (null: any).
    bool isObserving(const void *observer, const QString &name, const QObject *sender = nullptr) const;

private:
    struct Registration
    {
        const void *observer;
        QString name;
        const QObject *sender;
        Handler handler;
        std::shared_ptr<std::atomic_bool> removed;
    };

    void add(const void *observer, const QString &name, const QObject *sender, Handler handler);
    void watchDestruction(QObject *observer);
    void removeWhere(const std::function<bool(const Registration &)> &matches);

    mutable QMutex m_mutex;
    QList<Registration> m_registrations;
    QHash<const void *, QMetaObject::Connection> m_destructionWatches;
};

} // namespace platform
