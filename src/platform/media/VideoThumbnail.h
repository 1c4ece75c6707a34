#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <QUrl>

#include <functional>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace platform {

// A still of a video: the frame at a time (or the last one, for a shorter video), within a
// size, keeping its proportions. It is made asynchronously by the media framework and handed
// to the owner on the main thread, never after the owner is gone.
class VideoThumbnail : public QObject
{
    Q_OBJECT
public:
    // The image is null when the video cannot be read; the duration is in milliseconds, 0 when
    // unknown.
    using Finished = std::function<void(const QImage &image, qint64 duration)>;

    // Starts at once; the thumbnail belongs to the owner and goes once it has answered.
    static VideoThumbnail *request(const QUrl &url, double seconds, const QSize &maximumSize, QObject *owner, Finished finished);

    static constexpr int timeoutMilliseconds = 10000;

    ~VideoThumbnail() override;

private:
    VideoThumbnail(const QUrl &url, double seconds, const QSize &maximumSize, QObject *owner, Finished finished);

    void takeFrame(const QVideoFrame &frame);
    void finish(const QImage &image);

    QMediaPlayer *m_player;
    QVideoSink *m_sink;
    qint64 m_targetMicroseconds;
    QSize m_maximumSize;
    Finished m_finished;
    QImage m_lastFrame;
    QTimer m_timeout;
    bool m_done = false;
};

} // namespace platform
