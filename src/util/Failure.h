#pragma once

#include <QString>

// Why a request, or the storing of its reply, came to nothing. Logs and tests tell the reasons
// apart; each screen chooses the text it shows for them.
struct Failure
{
    enum class Reason {
        TimedOut,    // no data moved within the request's time-out
        Transport,   // the connection failed, dropped or was cancelled
        ServerError, // the server answered with its error page (a status of 500 or above)
        ErrorCode,   // the reply holds "errorCode": the server turned the request down
        Unparseable, // the reply is not the JSON that was asked for
        WriteFailed, // the reply could not be stored
    };

    Reason reason = Reason::Transport;
    QString detail;

    bool operator==(const Failure &) const = default;

    // The server answered, but with nothing to store: a refusal or a reply that does not parse.
    bool isUnusableReply() const { return reason == Reason::ErrorCode || reason == Reason::Unparseable; }
    // The reason's name and the detail, as a log line shows them: "timed out (The request timed out)".
    QString describe() const;
    static QString name(Reason reason);
};
