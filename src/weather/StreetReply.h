#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A value read from a map service's reply along a path of keys, as the device reads one: a key
// of nothing gives nothing, while a key of anything but an object fails the reading.
struct StreetReply
{
    // The value as text; empty when the path leads to nothing.
    QString value;
    // Why the reading failed; empty when it did not.
    QString problem;

    static StreetReply read(const std::optional<QVariant> &reply, const QStringList &path);
};
