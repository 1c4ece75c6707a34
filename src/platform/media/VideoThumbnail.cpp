/*
 * Plays a clip without sound until a frame reaches the wanted time, then hands that still to a
 * callback. Loading triggers the seek and the play, takeFrame() judges each frame, and finish()
 * answers from the event loop and deletes the object. The clip's end or the timeout settles for
 * the last frame seen; an error gives a null image.
 */
#include "platform/media/VideoThumbnail.h"

#include "platform/media/PlayerPipeline.h"
#include "platform/net/AddressResolver.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

namespace {
// Frames are stamped to the microsecond; one a little before the time is as good as it.
constexpr qint64 frameToleranceMicroseconds = 40000;
} // namespace

// The returned object lives until its answer is delivered. If the owner is destroyed sooner, the
// request goes with it and the callback is not called.
VideoThumbnail *VideoThumbnail::request(const QUrl &url, double seconds, const QSize &maximumSize, QObject *owner, Finished finished)
{
    return new VideoThumbnail(url, seconds, maximumSize, owner, std::move(finished));
}

VideoThumbnail::VideoThumbnail(const QUrl &url, double seconds, const QSize &maximumSize, QObject *owner, Finished finished)
    : QObject(owner)
    , m_player(new QMediaPlayer(this))
    , m_sink(new QVideoSink(this))
    , m_targetMicroseconds(qint64(qMax(0.0, seconds) * 1000000))
    , m_maximumSize(maximumSize)
    , m_finished(std::move(finished))
{
    // No audio output: the still is made without a sound.
    m_player->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoThumbnail::takeFrame);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia) {
            if (m_targetMicroseconds > 0)
                m_player->setPosition(m_targetMicroseconds / 1000);
            m_player->play();
        } else if (status == QMediaPlayer::EndOfMedia) {
            finish(m_lastFrame);
        } else if (status == QMediaPlayer::InvalidMedia) {
            finish({});
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { finish({}); });
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(m_lastFrame); });
    m_timeout.start(timeoutMilliseconds);
    m_player->setSource(AddressResolver::resolved(url));
}

VideoThumbnail::~VideoThumbnail()
{
    // Cut first, since release() stops the player and its signals would call finish() on an object
    // being destroyed.
    m_player->disconnect(this);
    PlayerPipeline::release(m_player);
    m_player->setVideoSink(nullptr);
}

void VideoThumbnail::takeFrame(const QVideoFrame &frame)
{
    if (m_done || !frame.isValid())
        return;
    m_lastFrame = frame.toImage();
    // For 2 seconds the target is 2000000, so a frame stamped 1960000 or later is taken. One
    // without a start time is taken at once.
    if (frame.startTime() < 0 || frame.startTime() + frameToleranceMicroseconds >= m_targetMicroseconds)
        finish(m_lastFrame);
}

void VideoThumbnail::finish(const QImage &image)
{
    if (m_done)
        return;
    // Set before stop(), so that signals raised by stopping are ignored; the first outcome wins.
    m_done = true;
    m_timeout.stop();
    const qint64 duration = qMax<qint64>(0, m_player->duration());
    m_player->stop();
    // Only shrinks: 1280x720 within 320x320 becomes 320x180, and an image that already fits is
    // kept.
    const QImage still = image.isNull() || image.size().boundedTo(m_maximumSize) == image.size()
                             ? image
                             : image.scaled(m_maximumSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Answered from the event loop: the player must not go while it is telling us something.
    QMetaObject::invokeMethod(
        this,
        [this, still, duration] {
            if (m_finished)
                m_finished(still, duration);
            deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace platform
