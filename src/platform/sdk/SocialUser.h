#pragma once

#include <QString>

namespace platform {

// The signed-in person as a platform describes them.
struct SocialUser
{
    int type = 0;
    QString uid;
    QString nickname;
    QString profileImage;
};

} // namespace platform
