#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A sound server of the test's own: PulseAudio on a socket in a temporary folder, with one
// output that plays into nothing and whose monitor can be recorded. A program reaches it where
// its environment's PULSE_SERVER is address().
class SoundServer
{
public:
    // Who the server lets in at address(): any client on its socket, or over TCP on loopback only
    // a client that holds the server's own cookie, as a server of another user or machine does.
    enum class Admits { Anyone, CookieHolders };

    SoundServer();
    ~SoundServer();

    // Starts the server and waits until it answers; empty, or what went wrong.
    QString start(Admits admits = Admits::Anyone);
    // Ends the server at once, as a crash would.
    void kill();
    QString address() const;

    // Records what the output plays from now on, until takeRecordingsPeak().
    QString startRecording();
    // The recording's loudest sample, of 32767.
    int takeRecordingsPeak();

private:
    QString startOnce();

    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_recorder;
    // The TCP port of a server that admits cookie holders only; 0 for one on its socket alone.
    quint16 m_port = 0;
};
