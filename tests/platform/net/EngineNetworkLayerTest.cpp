#include "Patience.h"
#include "Touch.h"
#include "TestRegistry.h"

#include "platform/net/EngineNetworkLayer.h"
#include "platform/net/PartPrefetch.h"
#include "platform/net/UpstreamExchange.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using platform::EngineNetworkLayer;
using platform::PartPrefetch;
using platform::UpstreamExchange;

namespace {

// A server that does to each request what a row asks: answers, misbehaves or keeps silent.
class RawServer : public QTcpServer
{
public:
    // Each connection's bytes as they came; what to send once a request's head is whole.
    QList<QByteArray> received;
    std::function<void(QTcpSocket *socket, const QByteArray &request)> answer;

    RawServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                const qsizetype index = received.size();
                received.append(QByteArray());
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
                    const bool headWasWhole = received[index].contains("\r\n\r\n");
                    received[index] += socket->readAll();
                    if (!headWasWhole && received[index].contains("\r\n\r\n") && answer)
                        answer(socket, received[index]);
                });
            }
        });
    }

    QUrl url(const QString &path = QStringLiteral("/page")) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path)); }
};

// What the engine's side of a connection to the layer saw.
struct EngineSide
{
    QByteArray bytes;
    bool closed = false;
    qint64 closedAfter = -1;
};

QByteArray requestThroughLayer(const QUrl &url, const QByteArray &method = "GET", const QByteArray &body = {}, const QByteArray &accept = {})
{
    QByteArray request = method + ' ' + url.toEncoded() + " HTTP/1.1\r\nHost: " + url.authority().toUtf8()
                         + "\r\nProxy-Connection: keep-alive\r\nUser-Agent: test\r\n";
    if (!accept.isEmpty())
        request += "Accept: " + accept + "\r\n";
    if (!body.isEmpty())
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

// Sends the bytes to the layer as the engine would and waits for the layer to close.
EngineSide sendToLayer(const QByteArray &bytes, int patienceMilliseconds = 20000)
{
    EngineSide side;
    QTcpSocket socket;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { side.bytes += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] {
        side.closed = true;
        side.closedAfter = clock.elapsed();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&] {
        if (!side.closed) {
            side.closed = true;
            side.closedAfter = clock.elapsed();
        }
    });
    socket.connectToHost(QHostAddress::LocalHost, EngineNetworkLayer::shared().port());
    socket.write(bytes);
    Touch::waitFor([&] { return side.closed; }, patienceMilliseconds);
    return side;
}

qsizetype openFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size();
}

} // namespace

class EngineNetworkLayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(EngineNetworkLayer::shared().engineSwitches().contains("--proxy-bypass-list=<-loopback>"));
        QVERIFY(EngineNetworkLayer::shared().port() > 0);
    }

    void cleanup()
    {
        EngineNetworkLayer::shared().setTimeOutSeconds(EngineNetworkLayer::defaultTimeOutSeconds);
    }

    // What the server does meets the engine as it would without the layer: an answer passes as
    // it came, framed for a connection that closes after it; a failure breaks the engine's
    // connection, and the layer tells what it met.
    void aRequestMeetsWhatItsServerDid_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("engineGets");
        QTest::addColumn<int>("failure");
        QTest::newRow("answered") << QStringLiteral("answer") << QByteArray("hello") << 0;
        QTest::newRow("answered without a length, to its close") << QStringLiteral("to close") << QByteArray("hello") << 0;
        QTest::newRow("answered in chunks") << QStringLiteral("chunked") << QByteArray("2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n") << 0;
        QTest::newRow("more body than its length") << QStringLiteral("too long") << QByteArray("hello") << 0;
        QTest::newRow("trickled past the time-out") << QStringLiteral("trickle") << QByteArray("hello") << 0;
        QTest::newRow("nobody listening") << QStringLiteral("refuse") << QByteArray() << UpstreamExchange::connectionRefused;
        QTest::newRow("closed without an answer") << QStringLiteral("close") << QByteArray() << UpstreamExchange::emptyResponse;
        QTest::newRow("a malformed status line") << QStringLiteral("malformed") << QByteArray() << UpstreamExchange::invalidResponse;
        QTest::newRow("an endless header") << QStringLiteral("endless header") << QByteArray() << UpstreamExchange::invalidResponse;
        QTest::newRow("a body cut short") << QStringLiteral("cut") << QByteArray() << UpstreamExchange::contentLengthMismatch;
        QTest::newRow("never answered") << QStringLiteral("silent") << QByteArray() << UpstreamExchange::timedOut;
    }

    void aRequestMeetsWhatItsServerDid()
    {
        QFETCH(QString, server);
        QFETCH(QByteArray, engineGets);
        QFETCH(int, failure);
        constexpr int timeOut = 1000;
        EngineNetworkLayer::shared().setTimeOutSeconds(timeOut / 1000.0);
        RawServer raw;
        raw.answer = [server](QTcpSocket *socket, const QByteArray &) {
            if (server == QLatin1String("answer")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: keep-alive\r\nKeep-Alive: timeout=5\r\n\r\nhello");
            } else if (server == QLatin1String("to close")) {
                socket->write("HTTP/1.0 200 OK\r\n\r\nhello");
                socket->disconnectFromHost();
            } else if (server == QLatin1String("chunked")) {
                socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n");
            } else if (server == QLatin1String("too long")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello world");
            } else if (server == QLatin1String("trickle")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n");
                for (int i = 0; i < 5; ++i)
                    QTimer::singleShot(400 * (i + 1), socket, [socket, i] { socket->write(QByteArray(1, "hello"[i])); });
            } else if (server == QLatin1String("close")) {
                socket->disconnectFromHost();
            } else if (server == QLatin1String("malformed")) {
                socket->write("HTTP/1.1 2x0 OK\r\n\r\nhello");
            } else if (server == QLatin1String("endless header")) {
                socket->write("HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(200 * 1024, 'a'));
            } else if (server == QLatin1String("cut")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello");
                socket->disconnectFromHost();
            }
        };
        QUrl url = raw.url();
        if (server == QLatin1String("refuse")) {
            raw.close();
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(raw.serverPort()));
        }
        const EngineSide side = sendToLayer(requestThroughLayer(url));
        QVERIFY(side.closed);
        const std::optional<int> met = EngineNetworkLayer::shared().takeFailure(url);
        if (failure == 0) {
            QVERIFY2(side.bytes.startsWith("HTTP/1."), side.bytes.left(200).constData());
            QVERIFY(side.bytes.endsWith("\r\n\r\n" + engineGets));
            // One answer a connection: the engine never sends a request on it again.
            QVERIFY(side.bytes.contains("\r\nConnection: close\r\n"));
            QVERIFY(!side.bytes.contains("Keep-Alive"));
            QCOMPARE(met, std::nullopt);
        } else {
            // Nothing of a failed answer reaches the engine; of one cut short, the head may have.
            if (server != QLatin1String("cut"))
                QVERIFY2(side.bytes.isEmpty(), side.bytes.left(200).constData());
            QCOMPARE(met, std::optional<int>(failure));
        }
        if (server == QLatin1String("silent"))
            QVERIFY2(side.closedAfter >= timeOut - 100 && side.closedAfter <= timeOut + 2500, qPrintable(QString::number(side.closedAfter)));
        // The server got the request once, as the engine would have sent it itself.
        if (server != QLatin1String("refuse")) {
            QVERIFY(Touch::waitFor([&] { return !raw.received.isEmpty(); }));
            QCOMPARE(raw.received.size(), 1);
            const QByteArray request = raw.received.first();
            QVERIFY2(request.startsWith("GET /page HTTP/1.1\r\nHost: 127.0.0.1:"), request.constData());
            QVERIFY(request.contains("\r\nConnection: keep-alive\r\nUser-Agent: test\r\n\r\n"));
            QVERIFY(!request.contains("Proxy-"));
        }
    }

    // A form's post reaches its server as it left the engine, body and all.
    void aPostPassesWhole()
    {
        RawServer raw;
        raw.answer = [](QTcpSocket *socket, const QByteArray &) { socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); };
        const QByteArray body = "q=%E5%B1%B1%E6%B2%B3&n=" + QByteArray(100000, 'x');
        const EngineSide side = sendToLayer(requestThroughLayer(raw.url(QStringLiteral("/post?a=1")), "POST", body));
        QVERIFY(side.bytes.endsWith("\r\n\r\nok"));
        QVERIFY(Touch::waitFor([&] { return !raw.received.isEmpty() && raw.received.first().endsWith(body); }));
        QCOMPARE(raw.received.size(), 1);
        QVERIFY(raw.received.first().startsWith("POST /post?a=1 HTTP/1.1\r\n"));
        QVERIFY(raw.received.first().contains("\r\nContent-Length: 100023\r\n"));
    }

    // The layer relays for the engine alone, whose network runs in this process: another
    // process is refused, and its request reaches no server.
    void onlyTheEngineMayRelay_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("a request") << QStringLiteral("GET %1 HTTP/1.1\\r\\nHost: x\\r\\n\\r\\n");
        QTest::newRow("a tunnel") << QStringLiteral("CONNECT %2 HTTP/1.1\\r\\nHost: x\\r\\n\\r\\n");
    }

    void onlyTheEngineMayRelay()
    {
        QFETCH(QString, request);
        RawServer raw;
        raw.answer = [](QTcpSocket *socket, const QByteArray &) { socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); };
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"), QStringLiteral("import socket,sys\ns=socket.create_connection(('127.0.0.1',%1))\ns.sendall(b'%2')\n"
                                                           "sys.stdout.write(s.recv(4096).decode('latin-1'))")
                                                .arg(EngineNetworkLayer::shared().port())
                                                .arg(request.replace(QLatin1String("%1"), raw.url().toString()).replace(QLatin1String("%2"), raw.url().authority()))});
        QVERIFY(python.waitForFinished(30000));
        const QByteArray answer = python.readAllStandardOutput();
        QVERIFY2(answer.startsWith("HTTP/1.1 403 "), qPrintable(answer + python.readAllStandardError()));
        QTest::qWait(100);
        QVERIFY(raw.received.isEmpty());
    }

    // Another process is shut out as it connects, whatever it holds back: heads left unended
    // keep no descriptor of the client's open, long before any time-out.
    void anotherProcessIsShutOutAtOnce()
    {
        constexpr int connections = 500;
        const qsizetype before = openFiles();
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"), QStringLiteral("import select,socket,sys,time\n"
                                                           "held=[socket.create_connection(('127.0.0.1',%1)) for _ in range(%2)]\n"
                                                           "for s in held: s.sendall(b'GET http://127.0.0.1:9/ HTTP/1.1\\r\\nHost: x\\r\\n')\n"
                                                           "left=set(held); deadline=time.time()+20\n"
                                                           "while left and time.time()<deadline:\n"
                                                           " for s in select.select(list(left),[],[],0.5)[0]:\n"
                                                           "  try: d=s.recv(4096)\n"
                                                           "  except OSError: d=b''\n"
                                                           "  if not d: left.discard(s)\n"
                                                           "print(len(held)-len(left),flush=True)\n"
                                                           "sys.stdin.read()\n")
                                                .arg(EngineNetworkLayer::shared().port())
                                                .arg(connections)});
        const auto stop = qScopeGuard([&python] {
            python.closeWriteChannel();
            python.waitForFinished(10000);
        });
        // Its own ends stay open while the client is looked at.
        QVERIFY2(python.waitForReadyRead(Patience::milliseconds), qPrintable("the other process told nothing: " + python.readAllStandardError()));
        QCOMPARE(python.readAllStandardOutput().trimmed().toInt(), connections);
        QVERIFY2(Touch::waitFor([&] { return openFiles() <= before + 4; }), qPrintable(QStringLiteral("%1 files open, %2 before").arg(openFiles()).arg(before)));
    }

    // A connection of the engine's may wait before it asks (a preconnect): it is served while
    // the time-out lasts, and closed as idle once it has passed with nothing asked.
    void anIdleConnectionOfTheEngines_data()
    {
        QTest::addColumn<int>("idle");
        QTest::addColumn<bool>("served");
        QTest::newRow("asks within the time-out") << 500 << true;
        QTest::newRow("never asks") << -1 << false;
    }

    void anIdleConnectionOfTheEngines()
    {
        QFETCH(int, idle);
        QFETCH(bool, served);
        constexpr int timeOut = 2000;
        EngineNetworkLayer::shared().setTimeOutSeconds(timeOut / 1000.0);
        RawServer raw;
        raw.answer = [](QTcpSocket *socket, const QByteArray &) { socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); };
        QTcpSocket engine;
        QByteArray answer;
        bool closed = false;
        QElapsedTimer clock;
        connect(&engine, &QTcpSocket::readyRead, &engine, [&] { answer += engine.readAll(); });
        connect(&engine, &QTcpSocket::disconnected, &engine, [&] { closed = true; });
        engine.connectToHost(QHostAddress::LocalHost, EngineNetworkLayer::shared().port());
        QVERIFY(engine.waitForConnected(Patience::milliseconds));
        clock.start();
        if (idle >= 0) {
            QTest::qWait(idle);
            engine.write(requestThroughLayer(raw.url()));
        }
        QVERIFY2(Touch::waitFor([&] { return closed; }), "the layer never closed the connection");
        QCOMPARE(answer.endsWith("\r\n\r\nok"), served);
        if (!served) {
            QVERIFY(answer.isEmpty());
            QVERIFY2(clock.elapsed() >= timeOut - 100, qPrintable(QStringLiteral("closed after %1 ms").arg(clock.elapsed())));
        }
    }

    // Bad input from a peer never takes the layer down: it answers the next request as ever.
    void garbageLeavesTheLayerServing()
    {
        const EngineSide garbage = sendToLayer(QByteArray("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03", 11) + QByteArray(64, '\0'));
        QVERIFY(garbage.closed);
        QVERIFY(!garbage.bytes.contains(" 200 "));
        RawServer raw;
        raw.answer = [](QTcpSocket *socket, const QByteArray &) { socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); };
        QVERIFY(sendToLayer(requestThroughLayer(raw.url())).bytes.endsWith("ok"));
    }

    // A tunnel carries bytes both ways; one whose server leaves the engine waiting fails at the
    // time-out, told under its server's address.
    void aTunnelIsTimedWhileTheEngineWaits()
    {
        constexpr int timeOut = 1000;
        EngineNetworkLayer::shared().setTimeOutSeconds(timeOut / 1000.0);
        RawServer raw;
        QTcpServer echo;
        echo.listen(QHostAddress::LocalHost, 0);
        connect(&echo, &QTcpServer::newConnection, &echo, [&echo] {
            QTcpSocket *socket = echo.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray bytes = socket->readAll();
                // A request the server leaves unanswered.
                if (!bytes.contains("hold"))
                    socket->write(bytes.toUpper());
            });
        });
        QTcpSocket engine;
        QByteArray got;
        connect(&engine, &QTcpSocket::readyRead, &engine, [&] { got += engine.readAll(); });
        engine.connectToHost(QHostAddress::LocalHost, EngineNetworkLayer::shared().port());
        engine.write("CONNECT 127.0.0.1:" + QByteArray::number(echo.serverPort()) + " HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(Touch::waitFor([&] { return got.contains("\r\n\r\n"); }));
        QVERIFY2(got.startsWith("HTTP/1.1 200 "), got.constData());
        got.clear();
        engine.write("ping");
        QVERIFY(Touch::waitFor([&] { return got == "PING"; }));
        QElapsedTimer clock;
        clock.start();
        engine.write("hold");
        QVERIFY(Touch::waitFor([&] { return engine.state() == QAbstractSocket::UnconnectedState; }, 20000));
        QVERIFY2(clock.elapsed() >= timeOut - 100 && clock.elapsed() <= timeOut + 2500, qPrintable(QString::number(clock.elapsed())));
        const QUrl page(QStringLiteral("https://127.0.0.1:%1/page").arg(echo.serverPort()));
        QCOMPARE(EngineNetworkLayer::shared().takeFailure(page), std::optional<int>(UpstreamExchange::timedOut));
    }

    // A picture a page names that the engine has not asked for a while later, the layer asks for
    // itself, so many at a time of one server and the others as one ends; the engine's own
    // request then takes the layer's exchange, and the server sees the picture once.
    void theLayerAsksForNamedPicturesTheEngineHoldsBack()
    {
        constexpr int timeOut = 16000;
        EngineNetworkLayer::shared().setTimeOutSeconds(timeOut / 1000.0);
        constexpr int most = PartPrefetch::mostAskedOfAServer;
        QByteArray page = "<html><body>";
        for (int i = 0; i < most + 2; ++i)
            page += "<img src='/p/" + QByteArray::number(i) + ".png'>";
        RawServer raw;
        // The pictures' requests, left unanswered.
        QHash<QByteArray, QTcpSocket *> held;
        raw.answer = [&](QTcpSocket *socket, const QByteArray &request) {
            if (request.startsWith("GET /page "))
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            else
                held.insert(request.split(' ').value(1), socket);
        };
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendToLayer(requestThroughLayer(raw.url(), "GET", {}, "text/html")).bytes.endsWith(page));
        QVERIFY2(Touch::waitFor([&] { return held.size() == most; }), qPrintable(QStringLiteral("%1 pictures asked, waiting for %2").arg(held.size()).arg(most)));
        // The engine is let ask first.
        QVERIFY2(clock.elapsed() >= PartPrefetch::holdingDelay(timeOut), qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(300);
        QCOMPARE(held.size(), most);
        held.value("/p/0.png")->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\npic0");
        QVERIFY2(Touch::waitFor([&] { return held.size() == most + 1; }), "the picture asked once another is answered");
        QVERIFY(sendToLayer(requestThroughLayer(raw.url(QStringLiteral("/p/0.png")))).bytes.endsWith("\r\n\r\npic0"));
        QCOMPARE(raw.received.size(), 1 + most + 1);
    }

    // A page that names pictures without end costs the layer only so many answers held for the
    // engine: the rest it leaves to the engine, and once those answers are dropped unclaimed,
    // names older than the time-out are not asked for either.
    void theLayerHoldsFewAnswersTheEngineHasNotClaimed()
    {
        constexpr int timeOut = 4000;
        EngineNetworkLayer::shared().setTimeOutSeconds(timeOut / 1000.0);
        QByteArray page = "<html><body>";
        for (qsizetype i = 0; i < 2 * PartPrefetch::mostNamed; ++i)
            page += "<img src='/u/" + QByteArray::number(i) + ".png'>";
        RawServer raw;
        int pictures = 0;
        raw.answer = [&](QTcpSocket *socket, const QByteArray &request) {
            if (request.startsWith("GET /page ")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                return;
            }
            ++pictures;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx");
        };
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendToLayer(requestThroughLayer(raw.url(), "GET", {}, "text/html")).bytes.endsWith(page));
        // Answers an earlier case left unclaimed count too: the asking stops at the bound or
        // before it, and stays there till those answers are dropped.
        int seen = 0;
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        QVERIFY2(Touch::waitFor([&] {
            if (std::exchange(seen, pictures) != pictures)
                sinceAsked.restart();
            return pictures > 0 && sinceAsked.elapsed() >= 1000;
        }),
                 "the layer asked for no named picture");
        QVERIFY2(pictures <= PartPrefetch::mostUnclaimed, qPrintable(QStringLiteral("%1 pictures asked").arg(pictures)));
        // Past the time the unclaimed are dropped: the layer is left as it was found.
        QTest::qWait(int(qMax<qint64>(0, 2 * timeOut + 500 - clock.elapsed())));
        QVERIFY2(pictures <= PartPrefetch::mostUnclaimed, qPrintable(QStringLiteral("%1 pictures asked").arg(pictures)));
    }

    // Many requests, answered or failed, leave no connection or file open.
    void manyRequestsLeaveNothingOpen()
    {
        EngineNetworkLayer::shared().setTimeOutSeconds(0.5);
        RawServer raw;
        int served = 0;
        raw.answer = [&served](QTcpSocket *socket, const QByteArray &) {
            // Every third one is never answered, every fifth dropped.
            ++served;
            if (served % 5 == 0)
                socket->abort();
            else if (served % 3 != 0)
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        };
        const auto warmUp = sendToLayer(requestThroughLayer(raw.url()));
        QVERIFY(warmUp.closed);
        const qsizetype before = openFiles();
        for (int i = 0; i < 60; ++i)
            QVERIFY(sendToLayer(requestThroughLayer(raw.url(QStringLiteral("/n%1").arg(i)))).closed);
        // The server's own sockets close as their peers go.
        QVERIFY2(Touch::waitFor([&] { return openFiles() <= before + 4; }, 10000), qPrintable(QStringLiteral("%1 files open, %2 before").arg(openFiles()).arg(before)));
    }
};

PORTAL_TEST(EngineNetworkLayerTest)
#include "EngineNetworkLayerTest.moc"
