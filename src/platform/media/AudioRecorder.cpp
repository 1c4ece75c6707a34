#include "platform/media/AudioRecorder.h"

#include "platform/core/Settings.h"
#include "platform/media/CafFile.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

namespace platform {

namespace {
constexpr int pacingMilliseconds = 20;
constexpr double defaultSampleRate = 44100;
} // namespace

AudioRecorder::AudioRecorder(const QString &path, const QVariantMap &settings, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_sampleRate(qRound(settings.value(sampleRateKey(), defaultSampleRate).toDouble()))
    , m_channels(qMax(1, settings.value(numberOfChannelsKey(), 1).toInt()))
    , m_file(path)
{
    if (settings.contains(formatIDKey()) && settings.value(formatIDKey()).toUInt() == quint32(AudioFormat::MPEG4AAC)) {
        // Debian's base and good plugins have no AAC encoder; the only reader of such a take
        // is the recorder's own player, which plays the PCM as well.
        qInfo().noquote() << QStringLiteral("AudioRecorder: no AAC encoder, %1 gets mono 16-bit linear PCM").arg(path);
        m_channels = 1;
    }
    m_pace.setInterval(pacingMilliseconds);
    connect(&m_pace, &QTimer::timeout, this, &AudioRecorder::takeStandInSamples);
}

AudioRecorder::~AudioRecorder()
{
    stop();
}

bool AudioRecorder::hasCaptureDevice()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool AudioRecorder::prepareToRecord()
{
    if (m_prepared)
        return true;
    if (m_sampleRate <= 0 || !(openDevice() || openStandIn()))
        return false;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || m_file.write(CafFile::header(m_sampleRate, m_channels)) != CafFile::samplesOffset) {
        qInfo().noquote() << QStringLiteral("AudioRecorder: cannot write %1: %2").arg(m_path, m_file.errorString());
        m_file.close();
        delete m_device;
        m_standIn.reset();
        return false;
    }
    m_dataBytes = 0;
    m_prepared = true;
    return true;
}

bool AudioRecorder::openDevice()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(m_channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            qInfo().noquote() << QStringLiteral("AudioRecorder: %1 gives no 16-bit samples").arg(device.description());
            return false;
        }
    }
    m_device = new QAudioSource(device, format, this);
    m_converter = std::make_unique<PcmConverter>(format.sampleRate(), format.channelCount(), m_sampleRate, m_channels);
    return true;
}

bool AudioRecorder::openStandIn()
{
    const QString inputPath = Settings::instance().value(inputSettingKey());
    if (inputPath.isEmpty())
        return false;
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        qInfo().noquote() << QStringLiteral("AudioRecorder: cannot read %1: %2").arg(inputPath, input.errorString());
        return false;
    }
    m_standIn = WavFile::parse(input.readAll());
    if (!m_standIn || m_standIn->frameCount() == 0) {
        qInfo().noquote() << QStringLiteral("AudioRecorder: %1 is no WAV file of 16-bit samples").arg(inputPath);
        m_standIn.reset();
        return false;
    }
    m_converter = std::make_unique<PcmConverter>(m_standIn->sampleRate(), m_standIn->channels(), m_sampleRate, m_channels);
    return true;
}

bool AudioRecorder::record()
{
    if (m_recording)
        return true;
    if (!prepareToRecord())
        return false;
    m_recording = true;
    if (m_device) {
        m_deviceStream = m_device->start();
        if (m_deviceStream)
            connect(m_deviceStream, &QIODevice::readyRead, this, &AudioRecorder::takeDeviceSamples);
    } else {
        m_standInFramesRead = 0;
        m_clock.start();
        m_pace.start();
    }
    return true;
}

void AudioRecorder::stop()
{
    if (!m_prepared)
        return;
    if (m_recording) {
        if (m_device) {
            takeDeviceSamples();
            m_device->stop();
        } else {
            takeStandInSamples();
            m_pace.stop();
        }
        write(m_converter->flush());
    }
    m_recording = false;
    m_prepared = false;
    if (m_file.seek(CafFile::dataSizeOffset))
        m_file.write(CafFile::dataSizeField(m_dataBytes));
    m_file.close();
    delete m_device;
    m_standIn.reset();
    m_converter.reset();
}

void AudioRecorder::takeDeviceSamples()
{
    if (m_deviceStream)
        write(m_converter->convert(m_deviceStream->readAll()));
}

void AudioRecorder::takeStandInSamples()
{
    // As many frames as a microphone would have given since the start, wrapping round the file.
    const qint64 due = m_clock.nsecsElapsed() * m_standIn->sampleRate() / 1000000000;
    const qint64 frameBytes = 2 * m_standIn->channels();
    const QByteArray samples = m_standIn->samples();
    QByteArray chunk;
    for (qint64 frame = m_standInFramesRead; frame < due;) {
        const qint64 offset = frame % m_standIn->frameCount();
        const qint64 count = qMin(due - frame, m_standIn->frameCount() - offset);
        chunk.append(samples.mid(offset * frameBytes, count * frameBytes));
        frame += count;
    }
    m_standInFramesRead = qMax(m_standInFramesRead, due);
    write(m_converter->convert(chunk));
}

void AudioRecorder::write(const QByteArray &samples)
{
    if (samples.isEmpty())
        return;
    m_dataBytes += qMax<qint64>(0, m_file.write(samples));
}

} // namespace platform
