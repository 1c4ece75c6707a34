#include "platform/media/WavDecoder.h"

#include "platform/media/WavFile.h"
#include "platform/net/AddressResolver.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QBuffer>
#include <QUrl>

#include <cstring>

namespace platform {

namespace {

// The buffer's samples as 16-bit integers, whatever form the decoder gave them in.
QByteArray int16Samples(const QAudioBuffer &buffer)
{
    const QAudioFormat format = buffer.format();
    const qsizetype count = buffer.sampleCount();
    QByteArray samples(count * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    if (format.sampleFormat() == QAudioFormat::Int16) {
        std::memcpy(samples.data(), buffer.constData<char>(), size_t(samples.size()));
        return samples;
    }
    auto *to = reinterpret_cast<qint16 *>(samples.data());
    const char *from = buffer.constData<char>();
    const int stride = format.bytesPerSample();
    for (qsizetype i = 0; i < count; ++i)
        to[i] = qint16(qRound(qBound(-1.0f, format.normalizedSampleValue(from + i * stride), 1.0f) * 32767));
    return samples;
}

} // namespace

WavDecoder::WavDecoder(QObject *parent)
    : QObject(parent)
    , m_decoder(new QAudioDecoder(this))
{
    connect(m_decoder, &QAudioDecoder::bufferReady, this, [this] { take(m_decoder->read()); });
    connect(m_decoder, &QAudioDecoder::finished, this, &WavDecoder::finish);
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this, [this] {
        m_decoder->disconnect(this);
        emit failed(m_decoder->errorString());
    });
}

WavDecoder::WavDecoder(const QUrl &url, QObject *parent)
    : WavDecoder(parent)
{
    m_decoder->setSource(AddressResolver::resolved(url));
    m_decoder->start();
}

WavDecoder::WavDecoder(const QByteArray &encoded, QObject *parent)
    : WavDecoder(parent)
{
    m_encoded = new QBuffer(this);
    m_encoded->setData(encoded);
    m_encoded->open(QIODevice::ReadOnly);
    m_decoder->setSourceDevice(m_encoded);
    m_decoder->start();
}

WavDecoder::~WavDecoder()
{
    m_decoder->disconnect(this);
    m_decoder->stop();
}

void WavDecoder::take(const QAudioBuffer &buffer)
{
    if (!buffer.isValid())
        return;
    m_sampleRate = buffer.format().sampleRate();
    m_channels = buffer.format().channelCount();
    m_samples += int16Samples(buffer);
}

void WavDecoder::finish()
{
    // What the decoder still holds arrives before its end.
    while (m_decoder->bufferAvailable())
        take(m_decoder->read());
    m_decoder->disconnect(this);
    if (m_samples.isEmpty() || m_channels <= 0) {
        emit failed(QStringLiteral("The audio holds no sound"));
        return;
    }
    emit decoded(WavFile(m_sampleRate, m_channels, m_samples).bytes());
}

} // namespace platform
