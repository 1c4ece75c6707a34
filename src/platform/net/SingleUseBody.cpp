#include "platform/net/SingleUseBody.h"

#include <cstring>

namespace platform {

SingleUseBody::SingleUseBody(const QByteArray &data, QObject *parent)
    : QIODevice(parent)
    , m_data(data)
{
    // Unbuffered, so that what Qt has taken is exactly what the offset says.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SingleUseBody::bytesAvailable() const
{
    return m_data.size() - m_offset + QIODevice::bytesAvailable();
}

bool SingleUseBody::reset()
{
    return m_offset == 0;
}

qint64 SingleUseBody::readData(char *data, qint64 maxSize)
{
    const qint64 left = m_data.size() - m_offset;
    if (left <= 0)
        return -1;
    const qint64 count = qMin(left, maxSize);
    std::memcpy(data, m_data.constData() + m_offset, size_t(count));
    m_offset += count;
    return count;
}

qint64 SingleUseBody::writeData(const char *, qint64)
{
    return -1;
}

} // namespace platform
