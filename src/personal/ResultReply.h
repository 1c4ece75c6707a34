#pragma once

#include "util/Failure.h"
#include "util/ReplyObject.h"

#include <QString>
#include <QVariantMap>

#include <variant>

// The answer of a portal request that says whether it was taken: accepted only when "result"
// is the text "true" (JSON true is not), with the "message" the portal gives, empty without
// one. A refusal ({"result":"false"}) is an answer like any other; a reply whose result or message
// is not text is not read.
struct ResultReply
{
    bool accepted = false;
    QString message;

    static ResultReply of(const ReplyObject &reply);
    static std::variant<ResultReply, Failure> read(const QString &replyText);
};
