#include "TestRegistry.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real portal-client binary as a person or a script would.
class ClientRunTest : public QObject
{
    Q_OBJECT

private slots:
    void helpListsTheOptions()
    {
        QProcess client;
        client.start(QStringLiteral(PORTAL_CLIENT_BINARY), {QStringLiteral("--help")});
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitCode(), 0);
        const QString help = QString::fromUtf8(client.readAllStandardOutput());
        for (const char *option : {"--home", "--portal-url", "--lookup-url", "--interaction-url", "--screen",
                                   "--system-version", "--screenshots", "--settings", "--hotline", "--recorder-input",
                                   "--camera-photo", "--camera-movie"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    void badScreenSizeIsRefused()
    {
        QTemporaryDir home;
        QProcess client;
        client.start(QStringLiteral(PORTAL_CLIENT_BINARY), {QStringLiteral("--home"), home.path(), QStringLiteral("--screen"), QStringLiteral("big")});
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitCode(), 2);
    }

    void headlessRunWritesScreenshotsAndEnds()
    {
        QTemporaryDir home;
        const QString shots = home.path() + QStringLiteral("/shots");
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        client.setProcessEnvironment(environment);
        client.start(QStringLiteral(PORTAL_CLIENT_BINARY),
                     {QStringLiteral("--home"), home.path(), QStringLiteral("--screenshots"), shots,
                      QStringLiteral("--screen"), QStringLiteral("375x667")});
        QVERIFY(client.waitForFinished(90000));
        const QString output = QString::fromUtf8(client.readAllStandardOutput());
        QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
                 qPrintable(output + QString::fromUtf8(client.readAllStandardError())));
        QVERIFY2(output.contains(QStringLiteral("portal: http://127.0.0.1:")), qPrintable(output));
        QVERIFY2(output.contains(shots), qPrintable(output));

        const QStringList pictures = QDir(shots).entryList({QStringLiteral("*.png")});
        QVERIFY(!pictures.isEmpty());
        const QImage first(shots + QLatin1Char('/') + pictures.first());
        QCOMPARE(first.size(), QSize(375, 667));
        QVERIFY(QDir(home.path() + QStringLiteral("/Documents")).exists());
    }
};

PORTAL_TEST(ClientRunTest)
#include "ClientRunTest.moc"
