#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

// What the portal's routes share in reading and writing their JSON.
namespace SampleJson {

// The folder of the portal's interface addresses.
inline const QString interfaces = QStringLiteral("/app/interfaces/");

// A number the portal keeps as text.
qint64 number(const QJsonObject &item, const QString &key);

// A stable number per id, so that what the portal makes up for an item reads the same every
// time it is asked for.
quint32 seedOf(const QString &id);

// Addresses are kept relative to the portal, which learns its own port only when it listens: each
// comma-separated address that starts with "/" is put under base. A value that is not text stays.
QJsonValue onPortal(const QJsonValue &addresses, const QUrl &base);

} // namespace SampleJson
