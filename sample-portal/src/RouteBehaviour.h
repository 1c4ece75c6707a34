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
        Drop,       // the connection closes without a reply
    };

    Kind kind = Normal;
    int delayMs = 0;

    // "late", "errorCode", "brokenJson", "http500", "drop"; anything else is Normal.
    static RouteBehaviour fromName(const QString &name, int delayMs = 0);
};
