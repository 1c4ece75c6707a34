#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

// The answer of "version.do": "hasnew" ("0" up to date, "1" an optional update, "2" a required
// one), the "updatemsg" object (empty without one) and the download address "downloadurl". A
// reply where any of them is not text (or no object) is not read.
struct VersionReply
{
    std::optional<QString> hasnew;
    QVariantMap updatemsg;
    QString downloadurl;

    static std::variant<VersionReply, Failure> read(const QString &replyText);
};
