#include "TestRegistry.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RepeatingTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using platform::Dispatch;
using platform::RepeatingTimer;

class DispatchTest : public QObject
{
    Q_OBJECT

private slots:
    void asyncFromAWorkerRunsOnTheMainThread()
    {
        QThread *ranOn = nullptr;
        Dispatch::global([&ranOn] { Dispatch::async([&ranOn] { ranOn = QThread::currentThread(); }); });
        QTRY_VERIFY(ranOn);
        QCOMPARE(ranOn, QThread::currentThread());
    }

    void globalWorkBringsItsResultToTheMainThread()
    {
        QObject screen;
        QThread *workedOn = nullptr;
        QThread *doneOn = nullptr;
        QString result;
        Dispatch::global(
            [&workedOn] {
                workedOn = QThread::currentThread();
                return QStringLiteral("size 12.5");
            },
            &screen,
            [&](QString text) {
                doneOn = QThread::currentThread();
                result = text;
            });
        QTRY_COMPARE(result, QStringLiteral("size 12.5"));
        QVERIFY(workedOn != QThread::currentThread());
        QCOMPARE(doneOn, QThread::currentThread());
    }

    void delayedCallsRunInDelayOrder()
    {
        QStringList order;
        QObject screen;
        Dispatch::afterDelay(0.05, &screen, [&] { order << QStringLiteral("later"); });
        Dispatch::afterDelay(0, [&] { order << QStringLiteral("next turn"); });
        QVERIFY(order.isEmpty());
        QTRY_COMPARE(order, (QStringList{QStringLiteral("next turn"), QStringLiteral("later")}));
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
        std::atomic<QThread *> ranOn = nullptr;
        std::atomic_bool returned = false;
        Dispatch::detachNewThread([&] {
            Dispatch::syncOnMain([&] { ranOn = QThread::currentThread(); });
            // The main thread has run the step before the worker goes on.
            returned = ranOn.load() != nullptr;
        });
        QTRY_VERIFY(returned);
        QCOMPARE(ranOn.load(), QThread::currentThread());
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
        auto *screen = new QObject;
        const QPointer<RepeatingTimer> timer = RepeatingTimer::scheduledTimer(0.01, screen, [&](RepeatingTimer &) { ++firings; });
        QTRY_VERIFY(firings > 0);
        delete screen;
        QVERIFY(!timer || !timer->isValid());
        const int seen = firings;
        QTRY_VERIFY(!timer);
        QCOMPARE(firings, seen);
    }
};

PORTAL_TEST(DispatchTest)
#include "DispatchTest.moc"
