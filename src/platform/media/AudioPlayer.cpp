#include "platform/media/AudioPlayer.h"

#include "platform/media/CafFile.h"
#include "platform/media/PlayerPipeline.h"
#include "platform/media/WavDecoder.h"
#include "platform/media/WavFile.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>

namespace platform {

AudioPlayer::AudioPlayer(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_wav(new QBuffer(this))
{
    setUp();
    if (!url.isLocalFile()) {
        decode(new WavDecoder(url, this));
        return;
    }
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        fail(file.errorString());
        return;
    }
    setData(file.readAll());
}

AudioPlayer::AudioPlayer(const QByteArray &data, QObject *parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_wav(new QBuffer(this))
{
    setUp();
    setData(data);
}

AudioPlayer::~AudioPlayer()
{
    // Nothing the framework says while it is torn down concerns the callbacks any more.
    m_player->disconnect(this);
    PlayerPipeline::release(m_player);
}

void AudioPlayer::setUp()
{
    m_player->setAudioOutput(new QAudioOutput(m_player));
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            fail(m_player->errorString());
        } else if (!m_playing) {
            // A stop that came while the media was still loading can be lost by the framework.
            if (m_player->playbackState() == QMediaPlayer::PlayingState)
                m_player->stop();
        } else if (status == QMediaPlayer::EndOfMedia) {
            if (m_repeatsLeft != 0) {
                if (m_repeatsLeft > 0)
                    --m_repeatsLeft;
                m_player->setPosition(0);
                m_player->play();
                return;
            }
            m_playing = false;
            if (m_finished)
                m_finished(true);
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &description) { fail(description); });
}

void AudioPlayer::setData(const QByteArray &data)
{
    if (const std::optional<CafFile> caf = CafFile::parse(data))
        playWav(caf->toWav());
    else if (WavFile::parse(data))
        playWav(data);
    else
        decode(new WavDecoder(data, this));
}

void AudioPlayer::decode(WavDecoder *decoder)
{
    connect(decoder, &WavDecoder::decoded, this, [this, decoder](const QByteArray &wav) {
        decoder->deleteLater();
        playWav(wav);
    });
    connect(decoder, &WavDecoder::failed, this, [this, decoder](const QString &error) {
        decoder->deleteLater();
        fail(error);
    });
}

void AudioPlayer::playWav(const QByteArray &wav)
{
    m_wav->setData(wav);
    m_wav->open(QIODevice::ReadOnly);
    // The framework ignores a device given without an address; the name only tells it apart.
    m_player->setSourceDevice(m_wav, QUrl(QStringLiteral("audio-data")));
    if (m_playing)
        m_player->play();
}

void AudioPlayer::setNumberOfLoops(int loops)
{
    // Repeated here at each end rather than by the framework's own looping, which on a busy
    // machine can lose the end of the last repeat or skip a repeat.
    m_numberOfLoops = loops;
}

bool AudioPlayer::play()
{
    if (m_failedOnce)
        return false;
    m_playing = true;
    m_repeatsLeft = m_numberOfLoops;
    // A sound still being decoded starts once it is whole.
    if (!m_player->source().isEmpty())
        m_player->play();
    return true;
}

void AudioPlayer::stop()
{
    m_playing = false;
    m_player->stop();
}

bool AudioPlayer::isPlaying() const
{
    return m_playing && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void AudioPlayer::fail(const QString &error)
{
    if (m_failedOnce)
        return;
    m_failedOnce = true;
    m_playing = false;
    m_player->stop();
    // Told from the event loop, so that a player failing while it is made can still be given
    // its callback.
    QTimer::singleShot(0, this, [this, error] {
        if (m_failed)
            m_failed(error.isEmpty() ? QStringLiteral("The audio cannot be played") : error);
    });
}

} // namespace platform
