#pragma once

#include "Patience.h"

#include <QObject>

#include <functional>
#include <memory>

// Every test class of an executable registers here; the shared main runs them all in one
// QApplication. PORTAL_TEST_CLASS=Name runs one class only.
class TestRegistry
{
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;
    static bool add(const char *name, Factory factory);
    static int runAll(int argc, char *argv[]);
};

#define PORTAL_TEST(Class)                                                                                   \
    static const bool portalTestRegistered_##Class =                                                         \
        TestRegistry::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
