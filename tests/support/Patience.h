#pragma once

#include <QTest>

#include <algorithm>

// How long a test waits at the least for what it waits on: what a busy two-core machine needs
// for the slowest of them (a page of the web engine, a media pipeline, a reply of the portal
// over loopback). A wait ends as soon as its condition holds, so a long time-out costs a passing
// test nothing, while a short one only fails a slow machine.
namespace Patience {

constexpr int milliseconds = 30000;

// A first page may wait for the web engine to start its helper process as well, which on a fresh
// machine also fills its caches; beside other suites' engines on a busy two-core machine, a page's
// renderer has been seen to take close to a minute to start: four times the patience.
constexpr int coldEngineMilliseconds = 4 * milliseconds;

constexpr int atLeast(int timeoutMilliseconds)
{
    return std::max(timeoutMilliseconds, milliseconds);
}

} // namespace Patience

// Qt's QTRY macros give up after 5 seconds or the time-out written at the call; here either is
// at least the patience.
#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                        \
    do {                                                                                                               \
        QTRY_IMPL(expr, Patience::atLeast(timeout))                                                                    \
        QVERIFY(expr);                                                                                                 \
    } while (false)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, Patience::milliseconds)
#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                             \
    do {                                                                                                               \
        QTRY_IMPL((expr) == (expected), Patience::atLeast(timeout))                                                    \
        QCOMPARE(expr, expected);                                                                                      \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, Patience::milliseconds)
