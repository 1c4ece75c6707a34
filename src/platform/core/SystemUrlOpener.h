#pragma once

#include <QUrl>

namespace platform {

// What the system does with a URL the application asks it to open (dial, browse, mail).
class SystemUrlOpener
{
public:
    virtual ~SystemUrlOpener() = default;
    virtual bool canOpenURL(const QUrl &url) const = 0;
    virtual bool openURL(const QUrl &url) = 0;
};

} // namespace platform
