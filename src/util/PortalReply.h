#pragma once

#include "util/Failure.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <variant>

// The first step of every typed reply: the reply text as the JSON a service asked for, or why it
// is none. Text that is not JSON of that shape (an empty body included) is unparseable; an
// object holding "errorCode" is the server turning the request down.
class PortalReply
{
public:
    static std::variant<QVariantMap, Failure> object(const QString &replyText);
    static std::variant<QVariantList, Failure> array(const QString &replyText);
    // Whether the server answered with a body that holds no usable reply: a refusal or text that
    // is not the JSON asked for. An empty body is not among them: it answers nothing.
    static bool isUnusableAnswer(const Failure &failure);
    // What a completed exchange with an empty body is: no answer to read.
    static Failure emptyReply();
    // Whether a value is text a record may keep: a JSON string free of control characters (a
    // NUL would cut it in the cache and draw as a box on screen).
    static bool isCleanText(const QVariant &value);
    // Whether every key of a record is absent, JSON null (an absent field) or clean text; a
    // number, true or an object where text belongs marks a spoiled reply.
    static bool holdsTexts(const QVariantMap &record, const QStringList &keys);

    // A service's two steps for a reply read into a typed value: success with the value, or
    // failed with why there is none. Either may be empty.
    template<typename Reply>
    static void handOn(const std::variant<Reply, Failure> &reply, const std::function<void(const Reply &)> &success,
                       const std::function<void(const Failure &)> &failed)
    {
        if (const Failure *failure = std::get_if<Failure>(&reply)) {
            if (failed)
                failed(*failure);
        } else if (success) {
            success(std::get<Reply>(reply));
        }
    }
};
