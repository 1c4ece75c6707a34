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
    SoundServer();
    ~SoundServer();

    // Starts the server and waits until it answers; empty, or what went wrong.
    QString start();
    // Ends the server at once, as a crash would.
    void kill();
    QString address() const;

    // Records what the output plays from now on, until takeRecordingsPeak().
    QString startRecording();
    // The recording's loudest sample, of 32767.
    int takeRecordingsPeak();

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_recorder;
};
