/*
 * Resamples 16-bit PCM that arrives in chunks. convert() maps each input frame to the output
 * channels, then steps m_position through the frames and blends the two neighbours of each place.
 * The last frame and the leftover position carry over to the next call, so one converter serves
 * one stream, with flush() after its last chunk.
 */
#include "platform/media/PcmConverter.h"

#include <QtEndian>

#include <cmath>

namespace platform {

PcmConverter::PcmConverter(int inputRate, int inputChannels, int outputRate, int outputChannels)
    : m_inputChannels(inputChannels)
    , m_outputChannels(outputChannels)
    , m_step(double(inputRate) / outputRate)
{
}

QList<double> PcmConverter::mappedFrame(const qint16 *samples) const
{
    QList<double> frame(m_outputChannels);
    if (m_outputChannels == 1 && m_inputChannels > 1) {
        double sum = 0;
        for (int channel = 0; channel < m_inputChannels; ++channel)
            sum += qFromLittleEndian(samples[channel]);
        frame[0] = sum / m_inputChannels;
    } else {
        // The modulo repeats a mono sample on each output channel and leaves equal counts matched
        // one to one.
        for (int channel = 0; channel < m_outputChannels; ++channel)
            frame[channel] = qFromLittleEndian(samples[channel % m_inputChannels]);
    }
    return frame;
}

void PcmConverter::appendFrame(QByteArray &output, const QList<double> &from, const QList<double> &to, double fraction) const
{
    for (int channel = 0; channel < m_outputChannels; ++channel) {
        const double value = from[channel] + (to[channel] - from[channel]) * fraction;
        const qint16 sample = qToLittleEndian(qint16(qBound(-32768.0, std::round(value), 32767.0)));
        output.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
}

QByteArray PcmConverter::convert(const QByteArray &input)
{
    const auto *samples = reinterpret_cast<const qint16 *>(input.constData());
    // Counts whole frames only, so a chunk should end on a frame boundary.
    const qsizetype count = input.size() / qsizetype(2 * m_inputChannels);
    QList<QList<double>> frames;
    frames.reserve(count + 1);
    if (!m_last.isEmpty())
        frames.append(m_last);
    for (qsizetype i = 0; i < count; ++i)
        frames.append(mappedFrame(samples + i * m_inputChannels));
    if (frames.isEmpty())
        return {};

    QByteArray output;
    const qsizetype last = frames.size() - 1;
    // From 8000 to 16000 the step is 0.5: three first frames give output at 0, 0.5, 1 and 1.5.
    // Place 2 waits, having no right neighbour yet.
    while (qsizetype(m_position) < last) {
        const auto index = qsizetype(m_position);
        appendFrame(output, frames[index], frames[index + 1], m_position - double(index));
        m_position += m_step;
    }
    // Counts on from the kept frame, which becomes index 0 next time.
    m_position -= double(last);
    m_last = frames[last];
    return output;
}

QByteArray PcmConverter::flush()
{
    QByteArray output;
    // The last input frame is an output frame only where the two coincide, as always at equal
    // rates; elsewhere the frame after it would be needed.
    if (!m_last.isEmpty() && m_position < 1e-9) {
        appendFrame(output, m_last, m_last, 0);
        // Moves past the frame, so a second flush adds nothing.
        m_position += m_step;
    }
    return output;
}

} // namespace platform
