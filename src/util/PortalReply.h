#pragma once

#include "util/Failure.h"
#include "util/ReplyObject.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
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
    // Why a reply with an object whose fields do not have their types (ReplyObject) is refused:
    // as one that is not the JSON asked for. Logged with the field.
    static Failure spoiled(const ReplyObject &object);
    // Logs an item left out of a list that shows the rest.
    static void leftOut(const ReplyObject &item);
    // Every item of a list whose items go together (a cached list, a questionnaire), each read by
    // the reader; nothing when one of them is spoiled, which refuses the reply (logged).
    template<typename Record>
    static std::optional<QList<Record>> everyItem(const QList<ReplyObject> &items, const std::function<Record(const ReplyObject &item)> &read)
    {
        QList<Record> records;
        for (const ReplyObject &item : items) {
            records.append(read(item));
            if (!item.isWhole()) {
                spoiled(item);
                return std::nullopt;
            }
        }
        return records;
    }
    // The whole objects of a list that drops its spoiled items, each read by the reader.
    template<typename Record>
    static QList<Record> wholeItems(const QList<ReplyObject> &items, const std::function<Record(const ReplyObject &item)> &read)
    {
        QList<Record> records;
        for (const ReplyObject &item : items) {
            Record record = read(item);
            if (item.isWhole())
                records.append(std::move(record));
            else
                leftOut(item);
        }
        return records;
    }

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
