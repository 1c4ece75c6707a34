#pragma once

#include <QByteArray>
#include <QIODevice>

namespace platform {

// A post's body that can be read through once. After a dropped connection Qt rewinds the body
// to send the post again by itself; this body refuses to rewind once it has been read, so the
// exchange fails instead of reaching the server a second time.
class SingleUseBody : public QIODevice
{
    Q_OBJECT
public:
    explicit SingleUseBody(const QByteArray &data, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // Succeeds only while nothing has been read.
    bool reset() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

} // namespace platform
