#pragma once

#include <QByteArray>
#include <QList>

namespace platform {

// Turns a stream of 16-bit interleaved samples of one rate and channel count into another, chunk
// by chunk: channels are mixed down to mono or copied up from mono, and the rate is changed by
// linear interpolation. Equal formats pass unchanged.
class PcmConverter
{
public:
    PcmConverter(int inputRate, int inputChannels, int outputRate, int outputChannels);

    QByteArray convert(const QByteArray &input);
    // The output frame that lies on the last input frame, if one does.
    QByteArray flush();

private:
    QList<double> mappedFrame(const qint16 *samples) const;
    void appendFrame(QByteArray &output, const QList<double> &from, const QList<double> &to, double fraction) const;

    int m_inputChannels;
    int m_outputChannels;
    // Input frames per output frame.
    double m_step;
    // Where the next output frame lies, in input frames from the last frame kept.
    double m_position = 0;
    QList<double> m_last;
};

} // namespace platform
