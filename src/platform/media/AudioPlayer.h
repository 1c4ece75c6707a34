#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>

class QBuffer;
class QMediaPlayer;

namespace platform {

class WavDecoder;

// The device's audio player over a file or over data in memory. The media framework plays it
// as WAV, whose length it knows exactly: the recorder's CAF files as their samples, anything
// else once WavDecoder has decoded it whole (a play asked for meanwhile starts then). The
// callbacks come on the main thread: finished once the last loop has played (never after
// stop), failed when the data cannot be read or decoded, which the screens take as "no player".
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    explicit AudioPlayer(const QUrl &url, QObject *parent = nullptr);
    explicit AudioPlayer(const QByteArray &data, QObject *parent = nullptr);
    ~AudioPlayer() override;

    // Repeats after the first play; -1 repeats until stopped.
    int numberOfLoops() const { return m_numberOfLoops; }
    void setNumberOfLoops(int loops);

    bool play();
    void stop();
    bool isPlaying() const;

    void setFinished(std::function<void(bool successfully)> finished) { m_finished = std::move(finished); }
    void setFailed(std::function<void(const QString &error)> failed) { m_failed = std::move(failed); }

private:
    void setUp();
    void setData(const QByteArray &data);
    void decode(WavDecoder *decoder);
    void playWav(const QByteArray &wav);
    void fail(const QString &error);

    QMediaPlayer *m_player;
    QBuffer *m_wav;
    int m_numberOfLoops = 0;
    // Plays still to come after the current one; negative repeats for ever.
    int m_repeatsLeft = 0;
    bool m_failedOnce = false;
    // Asked to play and not stopped since.
    bool m_playing = false;
    std::function<void(bool)> m_finished;
    std::function<void(const QString &)> m_failed;
};

} // namespace platform
