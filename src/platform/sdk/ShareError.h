#pragma once

#include <QString>

namespace platform {

// Why a share or a sign-in failed: the client's own codes below, or the platform's.
struct ShareError
{
    enum Code {
        None = 0,
        AppNotRegistered = -101,
        PlatformNotConnected = -102,
        NetworkError = -103,
        UnreadableReply = -104,
    };

    int errorCode = None;
    QString errorDescription;
};

} // namespace platform
