#pragma once

#include "util/Failure.h"
#include "util/PortalReply.h"

#include <QString>

#include <functional>

// The success step of a request whose answer is read into a Reply (a struct with a static
// read(text) giving the reply or a Failure): the reply goes to success, or why there is none
// to failed.
class ReplyStep
{
public:
    template<typename Reply>
    static std::function<void(const QString &replyText)> reading(std::function<void(const Reply &reply)> success,
                                                                 std::function<void(const Failure &failure)> failed)
    {
        return [success = std::move(success), failed = std::move(failed)](const QString &replyText) {
            PortalReply::handOn(Reply::read(replyText), success, failed);
        };
    }
};
