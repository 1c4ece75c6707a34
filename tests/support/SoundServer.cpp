#include "SoundServer.h"

#include "Patience.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const QString outputName = QStringLiteral("speaker");

QString socketPath(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("native"));
}

QString socketAddress(const QTemporaryDir &folder)
{
    return QStringLiteral("unix:") + socketPath(folder);
}

// What the server lets a client over TCP in with: its own, where no client of the test looks.
QString cookiePath(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("server-cookie"));
}

// As long as PulseAudio's cookies are.
constexpr qsizetype cookieLength = 256;

QString recordingPath(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("recording.raw"));
}

// A PulseAudio tool run against the server, to its end.
bool answers(const QString &address)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), address);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return tool.waitForFinished(Patience::milliseconds) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

SoundServer::SoundServer() = default;

SoundServer::~SoundServer()
{
    for (QProcess *process : {&m_recorder, &m_server}) {
        process->kill();
        process->waitForFinished(Patience::milliseconds);
    }
}

QString SoundServer::start(Admits admits)
{
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder for the sound server");
    if (admits == Admits::Anyone)
        return startOnce();
    QFile cookie(cookiePath(m_folder));
    if (!cookie.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + cookie.fileName();
    QByteArray bytes(cookieLength, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), cookieLength / sizeof(quint32));
    cookie.write(bytes);
    cookie.close();
    // A free port may be taken by another program before the server binds it: the server then
    // ends at once, and another port is tried.
    QString failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTcpServer free;
        if (!free.listen(QHostAddress::LocalHost))
            return QStringLiteral("no free port: ") + free.errorString();
        m_port = free.serverPort();
        free.close();
        failure = startOnce();
        if (failure.isEmpty())
            return {};
    }
    return failure;
}

QString SoundServer::startOnce()
{
    // Its own configuration alone: none of the machine's devices, nothing autospawned. A module
    // that cannot load ends the server; the TCP one comes first, so that an answer on the socket
    // says both listen.
    const QString configuration = m_folder.filePath(QStringLiteral("server.pa"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + configuration;
    QString lines = QStringLiteral(".fail\n");
    if (m_port != 0)
        lines += QStringLiteral("load-module module-native-protocol-tcp listen=127.0.0.1 port=%1 auth-anonymous=0 auth-cookie=%2\n")
                     .arg(m_port)
                     .arg(cookiePath(m_folder));
    lines += QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                            "load-module module-null-sink sink_name=%2\n"
                            "set-default-sink %2\n")
                 .arg(socketPath(m_folder), outputName);
    file.write(lines.toUtf8());
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
        environment.insert(QString::fromLatin1(name), m_folder.path());
    environment.remove(QStringLiteral("PULSE_SERVER"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("-F"), configuration, QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                    QStringLiteral("--log-target=stderr")});
    if (!m_server.waitForStarted(Patience::milliseconds))
        return QStringLiteral("pulseaudio did not start: ") + m_server.errorString();

    const QDeadlineTimer deadline(Patience::milliseconds);
    while (!answers(socketAddress(m_folder))) {
        if (m_server.state() != QProcess::Running || deadline.hasExpired()) {
            const QString failure = QStringLiteral("pulseaudio never answered on %1: %2").arg(address(), QString::fromLocal8Bit(m_server.readAll()));
            kill();
            return failure;
        }
        QThread::msleep(100);
    }
    return {};
}

void SoundServer::kill()
{
    m_server.kill();
    m_server.waitForFinished(Patience::milliseconds);
}

QString SoundServer::address() const
{
    return m_port != 0 ? QStringLiteral("tcp:127.0.0.1:%1").arg(m_port) : socketAddress(m_folder);
}

QString SoundServer::startRecording()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), socketAddress(m_folder));
    m_recorder.setProcessEnvironment(environment);
    m_recorder.setStandardOutputFile(recordingPath(m_folder));
    m_recorder.start(QStringLiteral("parec"), {QStringLiteral("--device=") + outputName + QStringLiteral(".monitor"), QStringLiteral("--format=s16le"),
                                               QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"), QStringLiteral("--raw")});
    if (!m_recorder.waitForStarted(Patience::milliseconds))
        return QStringLiteral("parec did not start: ") + m_recorder.errorString();
    // The monitor hears silence too: the first bytes say the recording runs.
    const QDeadlineTimer deadline(Patience::milliseconds);
    while (QFileInfo(recordingPath(m_folder)).size() == 0) {
        if (m_recorder.state() != QProcess::Running || deadline.hasExpired())
            return QStringLiteral("parec recorded nothing: ") + QString::fromLocal8Bit(m_recorder.readAllStandardError());
        QThread::msleep(50);
    }
    return {};
}

int SoundServer::takeRecordingsPeak()
{
    m_recorder.terminate();
    m_recorder.waitForFinished(Patience::milliseconds);
    QFile file(recordingPath(m_folder));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    int peak = 0;
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
        qint16 sample;
        std::memcpy(&sample, bytes.constData() + at, sizeof sample);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}
