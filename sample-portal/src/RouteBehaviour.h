#pragma once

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
    };

    Kind kind = Normal;
    int delayMs = 0;

    // "late", "errorCode", "brokenJson", "http500", "drop", "empty"; anything else is Normal.
    static RouteBehaviour fromName(const QString &name, int delayMs = 0);
};
