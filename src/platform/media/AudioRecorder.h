#pragma once

#include "platform/media/PcmConverter.h"
#include "platform/media/WavFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <optional>

class QAudioSource;
class QIODevice;

namespace platform {

// The device's audio recorder: records into a CAF file of 16-bit linear PCM at the asked rate
// and channels. It listens to the default capture device; where there is none, the WAV file
// named by the setting "recorder-input" stands in for a microphone, read at real-time pace
// and looped. With neither, preparing fails, as when the microphone is refused.
class AudioRecorder : public QObject
{
    Q_OBJECT
public:
    // The settings' keys, as the device names them.
    static QString formatIDKey() { return QStringLiteral("AVFormatIDKey"); }
    static QString sampleRateKey() { return QStringLiteral("AVSampleRateKey"); }
    static QString numberOfChannelsKey() { return QStringLiteral("AVNumberOfChannelsKey"); }
    static QString linearPCMBitDepthKey() { return QStringLiteral("AVLinearPCMBitDepthKey"); }
    static QString encoderAudioQualityKey() { return QStringLiteral("AVEncoderAudioQualityKey"); }
    static QString encoderBitRateKey() { return QStringLiteral("AVEncoderBitRateKey"); }
    // The values of the format key.
    enum class AudioFormat : quint32 { LinearPCM = 0x6c70636d, MPEG4AAC = 0x61616320 };
    // The setting naming the WAV file that stands in for the microphone.
    static QString inputSettingKey() { return QStringLiteral("recorder-input"); }

    // Whether the machine has a capture device, which is then always the input.
    static bool hasCaptureDevice();

    AudioRecorder(const QString &path, const QVariantMap &settings, QObject *parent = nullptr);
    ~AudioRecorder() override;

    QString path() const { return m_path; }
    int sampleRate() const { return m_sampleRate; }
    int numberOfChannels() const { return m_channels; }

    // Finds the input and writes the file's header; false when there is no input or no file.
    bool prepareToRecord();
    // Prepares first when needed.
    bool record();
    // Ends the recording and completes the file; a recorder that was only prepared leaves an
    // empty recording.
    void stop();
    bool isRecording() const { return m_recording; }

private:
    bool openDevice();
    bool openStandIn();
    void takeDeviceSamples();
    void takeStandInSamples();
    void write(const QByteArray &samples);

    QString m_path;
    int m_sampleRate;
    int m_channels;
    bool m_prepared = false;
    bool m_recording = false;
    QFile m_file;
    qint64 m_dataBytes = 0;
    std::unique_ptr<PcmConverter> m_converter;

    QPointer<QAudioSource> m_device;
    QPointer<QIODevice> m_deviceStream;

    std::optional<WavFile> m_standIn;
    qint64 m_standInFramesRead = 0;
    QElapsedTimer m_clock;
    QTimer m_pace;
};

} // namespace platform
