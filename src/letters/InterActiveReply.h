#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <variant>

// What the interaction server answers a letter, a login, an SMS code, a grade or an upload: an
// object whose "result" says how it went, with a "message" and the operation's own fields; a
// reply where one the screens read is not text (or a number) is refused.
struct InterActiveReply
{
    QString result;
    QString message;
    // The whole object, as the server sent it: a login keeps it as the module's login file.
    QVariantMap object;

    // A field of the object as text: numbers sent as text or as numbers alike, nothing for null.
    QString text(const QString &key) const;

    // The reply object, or why there is none: an "errorCode" reply or text that is not an object.
    static std::variant<InterActiveReply, Failure> read(const QString &replyText);
};
