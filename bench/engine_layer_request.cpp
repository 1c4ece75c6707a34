// What the web engine's network layer adds to one request: the time of a GET of a small picture
// from the sample portal made directly and through the layer, each on a new connection, as the
// layer makes them, 300 times each, alternating. Prints the medians and the difference.
#include "BenchSupport.h"

#include "platform/net/EngineNetworkLayer.h"
#include "platform/net/HttpMessageParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int rounds = 300;

// Milliseconds from connecting to the answer's last byte; negative when it did not come whole.
double timeOneRequest(const QUrl &url, quint16 port, bool throughLayer)
{
    QTcpSocket socket;
    int status = 0;
    bool whole = false;
    platform::HttpMessageParser answer(platform::HttpMessageParser::Kind::Response,
                                       {[&](const platform::HttpHead &head) {
                                            status = head.status;
                                            return false;
                                        },
                                        {}, [&] { whole = true; }});
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer.feed(socket.readAll()); });
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost(QHostAddress::LocalHost, port);
    const QByteArray target = throughLayer ? url.toEncoded() : url.path().toUtf8();
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + url.authority().toUtf8() + "\r\n" + (throughLayer ? "Proxy-Connection" : "Connection")
                 + ": keep-alive\r\n\r\n");
    if (!BenchSupport::spinUntil([&] { return whole; }, 10000) || status != 200)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QProcess portal;
    const std::optional<QString> base = BenchSupport::startSamplePortal(portal);
    if (!base)
        return 1;
    platform::EngineNetworkLayer &layer = platform::EngineNetworkLayer::shared();
    layer.engineSwitches();
    const QUrl picture(*base + QStringLiteral("/pictures/source/geology.jpg"));
    QList<double> direct;
    QList<double> relayed;
    for (int i = 0; i < rounds; ++i) {
        direct.append(timeOneRequest(picture, quint16(picture.port()), false));
        relayed.append(timeOneRequest(picture, layer.port(), true));
    }
    if (direct.contains(-1) || relayed.contains(-1)) {
        std::fprintf(stderr, "a request did not come whole\n");
        return 1;
    }
    const double directMedian = median(direct);
    const double relayedMedian = median(relayed);
    std::printf("one request of a %s picture, median of %d: directly %.2f ms, through the layer %.2f ms, the layer adds %.2f ms\n",
                qPrintable(picture.path()), rounds, directMedian, relayedMedian, relayedMedian - directMedian);
    portal.kill();
    portal.waitForFinished();
    return 0;
}
