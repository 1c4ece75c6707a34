#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class SamplePortal;

// The praises the portal has recorded: at most one per device ("uuid") for each praised thing,
// a thing being its kind ("type": "3" a comment, "1" an article) and its id ("titleid"). The
// comment list reads here whether the asking device has praised a comment and how many have.
class SamplePraises : public QObject
{
    Q_OBJECT
public:
    // The portal's own record, made on first use; it goes with the portal.
    static SamplePraises &of(SamplePortal &portal);

    // Records the device's praise; false when the device had praised the thing already.
    bool add(const QString &uuid, const QString &type, const QString &titleid);
    bool isGood(const QString &uuid, const QString &type, const QString &titleid) const;
    qsizetype count(const QString &type, const QString &titleid) const;

private:
    explicit SamplePraises(QObject *parent);

    using Thing = QPair<QString, QString>;
    QHash<Thing, QSet<QString>> m_devices;
};
