#include "SamplePraises.h"

#include "SamplePortal.h"

SamplePraises::SamplePraises(QObject *parent)
    : QObject(parent)
{
}

SamplePraises &SamplePraises::of(SamplePortal &portal)
{
    if (auto *praises = portal.findChild<SamplePraises *>(QString(), Qt::FindDirectChildrenOnly))
        return *praises;
    return *new SamplePraises(&portal);
}

bool SamplePraises::add(const QString &uuid, const QString &type, const QString &titleid)
{
    QSet<QString> &devices = m_devices[{type, titleid}];
    if (devices.contains(uuid))
        return false;
    devices.insert(uuid);
    return true;
}

bool SamplePraises::isGood(const QString &uuid, const QString &type, const QString &titleid) const
{
    return m_devices.value({type, titleid}).contains(uuid);
}

qsizetype SamplePraises::count(const QString &type, const QString &titleid) const
{
    return m_devices.value({type, titleid}).size();
}
