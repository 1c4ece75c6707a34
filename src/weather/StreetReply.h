#pragma once

#include "util/Failure.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <variant>

// A value read from a map service's reply along a path of keys, as the device reads one: a key
// of nothing gives nothing, while a key of anything but an object fails the reading.
struct StreetReply
{
    // The value as text; empty when the path leads to nothing.
    QString value;
    // Why the reading failed; empty when it did not.
    QString problem;

    static StreetReply read(const std::optional<QVariant> &reply, const QStringList &path);
    // The panorama id of a panorama lookup: "detail"/"id".
    static StreetReply panoramaId(const QVariant &reply);
    // The map service's reply text without its line ends, as JSON, or why it is none: a refusal
    // or text that does not parse. JSON of another shape than an object is for the reading to
    // find wanting.
    static std::variant<QVariant, Failure> parse(QString replyText);
};

// The position of an address lookup: "result"/"location"/"lat" and "lng".
struct StreetPosition
{
    StreetReply lat;
    StreetReply lng;

    static StreetPosition read(const QVariant &reply);
};
