#pragma once

#include "util/Failure.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// One organisation of the hotline directory, its fields as text.
struct HotlineReply
{
    QString telephonename;
    QString telephoneimage;
    QString telephoneurl;
    QString telephonedetail;
    // The comma-separated "telephonenumber": nothing when it is missing or null, one empty number
    // when it is empty.
    std::optional<QStringList> numbers;
    // Whether the reply object held no field at all.
    bool isEmpty = true;

    // The organisation, or why there is none: an "errorCode" reply or text that is not an object.
    static std::variant<HotlineReply, Failure> read(const QString &replyText);
};
