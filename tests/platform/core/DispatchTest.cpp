#include "TestRegistry.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RepeatingTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using platform::Dispatch;
using platform::RepeatingTimer;

class DispatchTest : public QObject
{
    Q_OBJECT

private slots:
    // Work without a receiver may still run after a wait for it gave up: what it writes is its
    // own share, never the case's frame.
    void asyncFromAWorkerRunsOnTheMainThread()
    {
        const auto ranOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        Dispatch::global([ranOn] { Dispatch::async([ranOn] { *ranOn = QThread::currentThread(); }); });
        QTRY_VERIFY(ranOn->load());
        QCOMPARE(ranOn->load(), QThread::currentThread());
    }

    void globalWorkBringsItsResultToTheMainThread()
    {
        QObject screen;
        const auto workedOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        QThread *doneOn = nullptr;
        QString result;
        Dispatch::global(
            [workedOn] {
                *workedOn = QThread::currentThread();
                return QStringLiteral("size 12.5");
            },
            &screen,
            [&](QString text) {
                doneOn = QThread::currentThread();
                result = text;
            });
        QTRY_COMPARE(result, QStringLiteral("size 12.5"));
        QVERIFY(workedOn->load() != QThread::currentThread());
        QCOMPARE(doneOn, QThread::currentThread());
    }

    void delayedCallsRunInDelayOrder()
    {
        const auto order = std::make_shared<QStringList>();
        QObject screen;
        Dispatch::afterDelay(0.05, &screen, [order] { *order << QStringLiteral("later"); });
        Dispatch::afterDelay(0, [order] { *order << QStringLiteral("next turn"); });
        QVERIFY(order->isEmpty());
        QTRY_COMPARE(*order, (QStringList{QStringLiteral("next turn"), QStringLiteral("later")}));
    }

    void callsForAGoneReceiverAreDropped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("async") << 0;
        QTest::newRow("after a delay") << 1;
        QTest::newRow("result of global work") << 2;
        QTest::newRow("after a delay, from a worker") << 3;
    }

    void callsForAGoneReceiverAreDropped()
    {
        QFETCH(int, kind);
        bool called = false;
        std::atomic_bool released = false;
        auto waitForRelease = [&released] {
            while (!released)
                QThread::yieldCurrentThread();
        };
        QObject marker;
        auto *screen = new QObject;
        switch (kind) {
        case 0:
            Dispatch::async(screen, [&] { called = true; });
            break;
        case 1:
            Dispatch::afterDelay(0.01, screen, [&] { called = true; });
            break;
        case 2:
            Dispatch::global(waitForRelease, screen, [&] { called = true; });
            break;
        case 3:
            // The worker schedules while the screen lives; the main thread closes the screen
            // before its loop has even started the timer.
            Dispatch::global([&] {
                Dispatch::afterDelay(0.01, screen, [&] { called = true; });
                released = true;
            });
            waitForRelease();
            break;
        }
        delete screen;
        released = true;
        QThreadPool::globalInstance()->waitForDone();
        // A later call on the same queue shows that everything queued before it has been handled.
        bool flushed = false;
        Dispatch::afterDelay(0.05, &marker, [&] { flushed = true; });
        QTRY_VERIFY(flushed);
        QVERIFY(!called);
    }

    void syncOnMainWaitsForTheMainThread()
    {
        struct Steps
        {
            std::atomic<QThread *> ranOn = nullptr;
            std::atomic_bool returned = false;
        };
        const auto steps = std::make_shared<Steps>();
        Dispatch::detachNewThread([steps] {
            Dispatch::syncOnMain([steps] { steps->ranOn = QThread::currentThread(); });
            // The main thread has run the step before the worker goes on.
            steps->returned = steps->ranOn.load() != nullptr;
        });
        QTRY_VERIFY(steps->returned);
        QCOMPARE(steps->ranOn.load(), QThread::currentThread());
        bool direct = false;
        Dispatch::syncOnMain([&] { direct = true; });
        QVERIFY(direct);
    }

    void repeatingTimerFiresUntilInvalidated()
    {
        QObject screen;
        int firings = 0;
        const QPointer<RepeatingTimer> timer = RepeatingTimer::scheduledTimer(0.01, &screen, [&](RepeatingTimer &t) {
            if (++firings == 3)
                t.invalidate();
        });
        QVERIFY(timer && timer->isValid());
        QCOMPARE(timer->timeInterval(), 0.01);
        timer->fire();
        QCOMPARE(firings, 1);
        QTRY_VERIFY(!timer);
        QCOMPARE(firings, 3);
    }

    void repeatingTimerStopsWithItsReceiver()
    {
        int firings = 0;
        auto screen = std::make_unique<QObject>();
        const QPointer<RepeatingTimer> timer = RepeatingTimer::scheduledTimer(0.01, screen.get(), [&](RepeatingTimer &) { ++firings; });
        QTRY_VERIFY(firings > 0);
        screen.reset();
        QVERIFY(!timer || !timer->isValid());
        const int seen = firings;
        QTRY_VERIFY(!timer);
        QCOMPARE(firings, seen);
    }
};

PORTAL_TEST(DispatchTest)
#include "DispatchTest.moc"
