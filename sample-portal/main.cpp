/*
 * Reads a port and a data folder from the command line, starts the portal with them, prints its
 * address and serves until the event loop ends.
 */
#include "SamplePortal.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The street-view pictures are painted with fonts, which need a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable must be set before it.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("sample-portal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A loopback stand-in for the portal, lookup and interaction servers."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 takes a free one)."), QStringLiteral("N"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("Folder of sample data (default: the built-in copy)."), QStringLiteral("DIR")});
    parser.process(app);

    SamplePortal portal(parser.value(QStringLiteral("data")));
    // A result of 0 means failure, while a requested 0 asks for a free port; text that is no
    // number also reads as 0.
    const quint16 port = portal.start(static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt()));
    QTextStream out(stdout);
    if (port == 0) {
        QTextStream(stderr) << "sample-portal: cannot listen on port " << parser.value(QStringLiteral("port")) << Qt::endl;
        return 1;
    }
    // Qt::endl flushes, so a process reading the pipe sees the address at once.
    out << "sample-portal listening on " << portal.baseUrl().toString() << Qt::endl;
    return app.exec();
}
