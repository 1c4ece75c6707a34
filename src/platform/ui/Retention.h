#pragma once

#include <QMetaObject>
#include <QPointer>

class QObject;

namespace platform {

// Whether a sheet, an alert or a presented screen outlives its closing. On the device whoever
// holds one keeps it and may show it again, and one that nobody holds goes once it has closed.
// A screen that holds one says so with keepBy: closed, the object then stays, hidden and out of
// the window, and goes when its owner goes (whatever it would call back goes with the owner).
class Retention
{
public:
    explicit Retention(QObject *kept);

    void keepBy(QObject *owner);
    bool isKept() const { return !m_owner.isNull(); }
    // The object has closed: kept, it waits to be shown again; else it goes once control is
    // back in the event loop.
    void closed();

private:
    QObject *m_kept;
    QPointer<QObject> m_owner;
    QMetaObject::Connection m_ownerGone;
};

} // namespace platform
