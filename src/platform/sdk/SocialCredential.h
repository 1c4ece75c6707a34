#pragma once

#include <QString>

namespace platform {

// What an authorisation leaves behind: the platform's user id and its access token.
struct SocialCredential
{
    QString uid;
    QString token;
};

} // namespace platform
