#pragma once

#include <QByteArray>
#include <QString>

// How a route misbehaves on purpose, so that clients' failure paths can be driven.
struct RouteBehaviour
{
    enum Kind {
        Normal,
        Late,       // the normal reply, after delayMs
        ErrorCode,  // {"errorCode": …} instead of the reply
        BrokenJson, // a body that does not parse
        Http500,    // status 500 with the normal body
        Drop,       // the route acts on the request (stores, counts it), then the connection closes without a reply
        Empty,      // the route acts on the request, then answers 200 with an empty body
        Body,       // the route acts on the request, then answers 200 with the given body
        Trickle,    // the reply's head and its body but its last trickledBytes at once, then those one byte every delayMs
    };

    static constexpr int trickledBytes = 40;

    Kind kind = Normal;
    int delayMs = 0;
    QByteArray body;

    // "late", "errorCode", "brokenJson", "http500", "drop", "empty", "body" (with the body to
    // serve), "trickle"; anything else is Normal.
    static RouteBehaviour fromName(const QString &name, int delayMs = 0, const QByteArray &body = {});
    // Answers with the body, as a reply spoiled on its way would arrive.
    static RouteBehaviour serving(const QByteArray &body);
};
