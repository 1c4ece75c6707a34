#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace platform {

// What an observer receives: the name, the posting object (any value: text, a dictionary, or
// a QObject such as a player) and the user-info dictionary.
struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;

    // The object when it is a QObject, else null.
    QObject *sender() const { return object.value<QObject *>(); }
};

} // namespace platform
