#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

// The answer of "version.do": "hasnew" only when it is text ("0" up to date, "1" an optional
// update, "2" a required one; a number says nothing), the "updatemsg" object (empty without
// one) and the download address "downloadurl".
struct VersionReply
{
    std::optional<QString> hasnew;
    QVariantMap updatemsg;
    QString downloadurl;

    static std::variant<VersionReply, Failure> read(const QString &replyText);
};
