#include "TestRegistry.h"

#include "CrashReport.h"

#include "platform/core/DeviceLanguage.h"

#include <QApplication>
#include <QTest>

#include <vector>

namespace {
struct Entry
{
    const char *name;
    TestRegistry::Factory factory;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}
} // namespace

bool TestRegistry::add(const char *name, Factory factory)
{
    entries().push_back({name, std::move(factory)});
    return true;
}

int TestRegistry::runAll(int argc, char *argv[])
{
    CrashReport::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt Test's watchdog (5 minutes a case) misses a case's end when its thread is not scheduled
    // before the next case begins, as on a busy machine, and then times a run of cases from an
    // earlier one's start: a class longer than 5 minutes was killed in a 3-second case. The
    // suite's own time-out (30 minutes, ctest's) is what ends a hung case.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The platform's widgets speak the device's language, as in the client.
    if (!platform::DeviceLanguage::install())
        qWarning("Qt's Chinese translations are missing (qt6-translations-l10n)");
    // Qt Test's own handler is left out: see CrashReport.
    char noCrashHandler[] = "-nocrashhandler";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, noCrashHandler);
    const QByteArray only = qgetenv("PORTAL_TEST_CLASS");
    int failures = 0;
    for (const Entry &entry : entries()) {
        if (!only.isEmpty() && only != entry.name)
            continue;
        const std::unique_ptr<QObject> test = entry.factory();
        CrashReport::setRunningClass(entry.name);
        failures += QTest::qExec(test.get(), int(arguments.size()), arguments.data());
    }
    return failures == 0 ? 0 : 1;
}

int main(int argc, char *argv[])
{
    return TestRegistry::runAll(argc, argv);
}
