#pragma once

#include <QUrl>

#include <functional>

namespace platform {

// Where every request of the process goes: HTTP exchanges, pictures, web pages and what the
// players open all ask here, so that addresses stored while a server listened elsewhere reach
// it where it is now. Without a resolver each address goes where it names. Safe to ask from
// any thread.
class AddressResolver
{
public:
    using Resolver = std::function<QUrl(const QUrl &address)>;

    // An empty resolver sends every address where it names again.
    static void set(Resolver resolver);
    static QUrl resolved(const QUrl &address);
};

} // namespace platform
