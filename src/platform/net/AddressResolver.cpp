#include "platform/net/AddressResolver.h"

#include <QMutex>
#include <QMutexLocker>

namespace platform {

namespace {
QMutex &guard()
{
    static QMutex mutex;
    return mutex;
}

AddressResolver::Resolver &current()
{
    static AddressResolver::Resolver resolver;
    return resolver;
}
} // namespace

void AddressResolver::set(Resolver resolver)
{
    const QMutexLocker locker(&guard());
    current() = std::move(resolver);
}

QUrl AddressResolver::resolved(const QUrl &address)
{
    const QMutexLocker locker(&guard());
    return current() ? current()(address) : address;
}

} // namespace platform
