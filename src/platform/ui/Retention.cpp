#include "platform/ui/Retention.h"

#include <QWidget>

namespace platform {

Retention::Retention(QObject *kept)
    : m_kept(kept)
{
}

void Retention::keepBy(QObject *owner)
{
    if (!owner || owner == m_owner)
        return;
    QObject::disconnect(m_ownerGone);
    m_owner = owner;
    m_ownerGone = QObject::connect(owner, &QObject::destroyed, m_kept, [kept = m_kept] {
        // Later, not now: the owner may go from inside the object's own call back to it.
        if (auto *widget = qobject_cast<QWidget *>(kept))
            widget->hide();
        kept->deleteLater();
    });
}

void Retention::closed()
{
    if (!isKept()) {
        m_kept->deleteLater();
        return;
    }
    if (auto *widget = qobject_cast<QWidget *>(m_kept))
        widget->setParent(nullptr);
}

} // namespace platform
