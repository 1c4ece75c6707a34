#include "TestRegistry.h"

#include "platform/core/ProcessorWait.h"
#include "platform/ui/WebLoadTimeOut.h"
#include "platform/ui/WebView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>
#include <thread>

#include <sched.h>

using namespace platform;

namespace {

// How a load ended, and when, counted from the clock's start.
struct LoadEnding
{
    QElapsedTimer clock;
    std::optional<WebLoadTimeOut::Ending::Kind> kind;
    qint64 at = -1;

    WebLoadTimeOut::Ended recorder()
    {
        return [this](const WebLoadTimeOut::Ending &ending) {
            kind = ending.kind;
            at = clock.elapsed();
        };
    }
};

} // namespace

// The load's clock on its own, with the engine's answers in the case's hands.
class WebLoadTimeOutTest : public QObject
{
    Q_OBJECT

private slots:
    // A load with no document by the time-out fails then; one whose engine has not started the
    // renderer by then is given one time-out more, never longer, whether or not it ever starts. A
    // load keeps the time-out it began with, as a request keeps the one it was made with.
    void aLoadWithNoDocumentFailsByTheTimeOut_data()
    {
        QTest::addColumn<bool>("rendererRunning");
        QTest::addColumn<int>("timeOuts");
        QTest::newRow("renderer running") << true << 1;
        QTest::newRow("renderer never started") << false << 2;
    }

    void aLoadWithNoDocumentFailsByTheTimeOut()
    {
        QFETCH(bool, rendererRunning);
        QFETCH(int, timeOuts);
        WebView::setTimeOutSeconds(0.5);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        int asked = 0;
        LoadEnding ended;
        WebLoadTimeOut timeOut([&](const QString &, std::function<void(const QVariant &)>) { ++asked; }, ended.recorder(),
                               [rendererRunning] { return rendererRunning ? QCoreApplication::applicationPid() : 0; });
        const qint64 waitedBefore = ProcessorWait::ofCallingThread();
        ended.clock.start();
        timeOut.start(false);
        WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds);
        QTRY_VERIFY_WITH_TIMEOUT(ended.kind.has_value(), 10000);
        QCOMPARE(*ended.kind, WebLoadTimeOut::Ending::DocumentTimedOut);
        // Nothing of this load to ask: an older document's answer would hold it.
        QCOMPARE(asked, 0);
        const qint64 waited = ProcessorWait::ofCallingThread() - waitedBefore;
        QVERIFY2(ended.at >= timeOuts * 500 - 50 && ended.at <= timeOuts * 500 + 400 + waited,
                 qPrintable(QStringLiteral("%1, having waited %2").arg(ended.at).arg(waited)));
    }

    // Time the client's thread waited for a processor is no silence of the document's server: a
    // load whose thread shares its processor with a busy one while it has work of its own fails
    // that much later. The time-out is long enough that half of it is past what any busy machine
    // waits.
    void aLoadCountsNoTimeItsClientCouldNotRun()
    {
        if (!QFile::exists(QStringLiteral("/proc/thread-self/schedstat")))
            QSKIP("This kernel keeps no scheduler statistics: no wait to count.");
        WebView::setTimeOutSeconds(1);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        cpu_set_t before;
        QCOMPARE(sched_getaffinity(0, sizeof(before), &before), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
        const auto unpin = qScopeGuard([&before] { sched_setaffinity(0, sizeof(before), &before); });
        std::atomic<bool> done = false;
        std::thread busy([&done, one] {
            sched_setaffinity(0, sizeof(one), &one);
            const QDeadlineTimer until(6000);
            while (!done && !until.hasExpired()) {
            }
        });
        LoadEnding ended;
        WebLoadTimeOut timeOut([](const QString &, std::function<void(const QVariant &)>) {}, ended.recorder(),
                               [] { return QCoreApplication::applicationPid(); });
        ended.clock.start();
        timeOut.start(false);
        // The client's thread has work all along, and gets about half the processor.
        while (!ended.kind && ended.clock.elapsed() < 10000)
            QCoreApplication::processEvents();
        done = true;
        busy.join();
        QVERIFY(ended.kind.has_value());
        QCOMPARE(*ended.kind, WebLoadTimeOut::Ending::DocumentTimedOut);
        // About twice the time-out here; other work of the machine's on the same processor only
        // adds to the wait.
        QVERIFY2(ended.at >= 1400 && ended.at <= 8000, qPrintable(QString::number(ended.at)));
    }

    // A document that the page saw nothing of for the time-out fails then; when the client itself
    // could not run as the time came, what came meanwhile may not have reached the page yet, and
    // the page is asked once more a second later.
    void aStalledClientAsksOnceMoreBeforeFailingADocument_data()
    {
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<int>("endsFrom");
        QTest::addColumn<int>("endsBy");
        QTest::newRow("the client ran") << false << 450 << 900;
        QTest::newRow("the client stalled past the time-out") << true << 1900 << 2600;
    }

    void aStalledClientAsksOnceMoreBeforeFailingADocument()
    {
        QFETCH(bool, stalled);
        QFETCH(int, endsFrom);
        QFETCH(int, endsBy);
        WebView::setTimeOutSeconds(0.5);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        int asked = 0;
        LoadEnding ended;
        // The page has seen nothing of its document since long before the load's time-out.
        const QVariant silentPage(QStringLiteral(R"({"sinceCreated":0,"documentCame":false,"sinceDocumentArrival":100000})"));
        WebLoadTimeOut timeOut(
            [&](const QString &, std::function<void(const QVariant &)> answered) {
                ++asked;
                answered(silentPage);
            },
            ended.recorder(), [] { return QCoreApplication::applicationPid(); });
        const qint64 waitedBefore = ProcessorWait::ofCallingThread();
        ended.clock.start();
        timeOut.start(false);
        timeOut.progressed();
        if (stalled)
            QTimer::singleShot(300, [] { QThread::msleep(700); });
        QTRY_VERIFY_WITH_TIMEOUT(ended.kind.has_value(), 10000);
        QCOMPARE(*ended.kind, WebLoadTimeOut::Ending::DocumentTimedOut);
        // Time the client's thread waited for a processor on a busy machine is no silence either:
        // the page may then be asked again, and the load end that much later.
        const qint64 waited = ProcessorWait::ofCallingThread() - waitedBefore;
        QVERIFY2(asked >= (stalled ? 2 : 1), qPrintable(QString::number(asked)));
        QVERIFY2(ended.at >= endsFrom && ended.at <= endsBy + waited, qPrintable(QStringLiteral("%1, having waited %2").arg(ended.at).arg(waited)));
    }

    // The device asks for every part the markup names as the document arrives. The engine asks
    // for some only once the page is fetched again without the script that held it: such a part
    // counts from when the first document had come, while one a script or a style makes once it
    // runs keeps its own start.
    void aPartTheMarkupNamesCountsFromTheFirstDocument_data()
    {
        QTest::addColumn<bool>("named");
        // How long before the first load's time-out, 2 s in, its document had come.
        QTest::addColumn<int>("documentCameBefore");
        QTest::addColumn<int>("endsFrom");
        QTest::addColumn<int>("endsBy");
        // Due 4 s in, a second after the second fetch asked for it.
        QTest::newRow("named by the markup") << true << 0 << 3900 << 4600;
        // Overdue as the second fetch asks for it, 3 s in: the page is asked soon after, not a
        // time-out after the second fetch began.
        QTest::newRow("named by the markup of a document that came early") << true << 1500 << 3100 << 3700;
        // Its own start, 3 s in, and a time-out.
        QTest::newRow("made by a script") << false << 0 << 4900 << 5800;
    }

    void aPartTheMarkupNamesCountsFromTheFirstDocument()
    {
        QFETCH(bool, named);
        QFETCH(int, documentCameBefore);
        QFETCH(int, endsFrom);
        QFETCH(int, endsBy);
        WebView::setTimeOutSeconds(2);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        const QString script = QStringLiteral("http://127.0.0.1:1/held.js");
        const QString picture = QStringLiteral("http://127.0.0.1:1/held.png");
        // The first document waits on its script; the one fetched again holds its document, and
        // its parse named the picture or not.
        const QVariant heldPage(
            QStringLiteral(R"({"sinceCreated":0,"documentCame":true,"sinceDocumentArrival":%1,"waitingOn":["%2"]})").arg(documentCameBefore).arg(script));
        const QVariant shownPage(QStringLiteral(R"({"sinceCreated":0,"documentCame":true,"sinceDocumentArrival":0,"holdsDocument":true,"parsed":true,"named":[%1]})")
                                     .arg(named ? u'"' + picture + u'"' : QString()));
        bool again = false;
        LoadEnding ended;
        WebLoadTimeOut *timeOut = nullptr;
        WebLoadTimeOut loads([&](const QString &, std::function<void(const QVariant &)> answered) { answered(again ? shownPage : heldPage); },
                             [&](const WebLoadTimeOut::Ending &ending) {
                                 if (ending.kind != WebLoadTimeOut::Ending::PartsHoldThePage || again) {
                                     ended.recorder()(ending);
                                     return;
                                 }
                                 again = true;
                                 timeOut->startAgain(false, ending.heldBy);
                                 QTimer::singleShot(1000, timeOut, [&] { timeOut->partStarted(QUrl(picture)); });
                             },
                             [] { return QCoreApplication::applicationPid(); });
        timeOut = &loads;
        ended.clock.start();
        loads.start(false);
        loads.progressed();
        loads.partStarted(QUrl(script));
        QTRY_VERIFY_WITH_TIMEOUT(ended.kind.has_value(), 10000);
        QVERIFY(again);
        QCOMPARE(*ended.kind, WebLoadTimeOut::Ending::PartsStill);
        QVERIFY2(ended.at >= endsFrom && ended.at <= endsBy, qPrintable(QString::number(ended.at)));
    }
};

PORTAL_TEST(WebLoadTimeOutTest)
#include "WebLoadTimeOutTest.moc"
