#include "TestRegistry.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTest>

#include <pthread.h>
#include <sys/mman.h>

#include <functional>
#include <thread>

// The suite that check_crash.py runs: its one case makes the fault PORTAL_FAULT names, so that
// the check sees how a test process ends on a real fault. Without PORTAL_FAULT every row is
// skipped.

namespace {

// Runs the function on a thread whose stack is unmapped once the thread has ended: a frame of
// the function is then truly gone, so a write into it faults every time, not only when what
// reused the memory happens to trip on it.
void onAStackThatGoes(void (*function)())
{
    constexpr size_t stackSize = 1024 * 1024;
    void *stack = mmap(nullptr, stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    QVERIFY(stack != MAP_FAILED);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, stackSize);
    pthread_t thread;
    const auto run = [](void *given) -> void * {
        reinterpret_cast<void (*)()>(given)();
        return nullptr;
    };
    QCOMPARE(pthread_create(&thread, &attributes, run, reinterpret_cast<void *>(function)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    munmap(stack, stackSize);
}

} // namespace

// A class ahead of the faulting one, as in every suite of several classes.
class BeforeTheFault : public QObject
{
    Q_OBJECT

private slots:
    void passes() { QVERIFY(true); }
};

class FaultTest : public QObject
{
    Q_OBJECT

public:
    static void writeNowhere()
    {
        // A volatile write through a pointer the compiler cannot see is null: the write is made.
        volatile int *volatile nowhere = nullptr;
        *nowhere = 1;
    }

    // Asks for an answer to be written into a local of this frame and returns before it comes.
    static void askAndReturn()
    {
        QString answer;
        QMetaObject::invokeMethod(qApp, [&answer] { answer = QStringLiteral("late"); }, Qt::QueuedConnection);
    }

private slots:
    void faults_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::newRow("null write") << std::function<void()>(writeNowhere);
        QTest::newRow("null write on a worker thread") << std::function<void()>([] { std::thread(writeNowhere).join(); });
        QTest::newRow("write into a dead frame by a late answer") << std::function<void()>([] {
            onAStackThatGoes(askAndReturn);
            QCoreApplication::sendPostedEvents();
        });
    }

    void faults()
    {
        QFETCH(std::function<void()>, fault);
        if (qgetenv("PORTAL_FAULT") != QTest::currentDataTag())
            QSKIP("not the fault asked for");
        fault();
        QFAIL("the fault did not end the process");
    }
};

PORTAL_TEST(BeforeTheFault)
PORTAL_TEST(FaultTest)
#include "FaultTest.moc"
