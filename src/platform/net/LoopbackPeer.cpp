#include "platform/net/LoopbackPeer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtEndian>

#include <unistd.h>

namespace platform {

namespace {
// An IPv4 address and port as /proc/net/tcp writes them.
QByteArray procAddress(const QHostAddress &address, quint16 port)
{
    // The kernel writes the address's bytes, in network order, as one number of its own order.
    const quint32 stored = qToBigEndian(address.toIPv4Address());
    return QByteArray::number(stored, 16).rightJustified(8, '0').toUpper() + ':' + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

// The inode of the socket whose local end is the given address, connected to the other.
QByteArray socketInode(const QByteArray &local, const QByteArray &remote)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    table.readLine();
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        constexpr int inodeField = 9;
        if (fields.size() > inodeField && fields.at(1) == local && fields.at(2) == remote)
            return fields.at(inodeField);
    }
    return {};
}
} // namespace

bool LoopbackPeer::isThisProcess(const QTcpSocket &connection)
{
    if (!connection.peerAddress().isLoopback() || connection.peerAddress().protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const QByteArray inode = socketInode(procAddress(connection.peerAddress(), connection.peerPort()),
                                         procAddress(connection.localAddress(), connection.localPort()));
    if (inode.isEmpty() || inode == "0")
        return false;
    const QByteArray target = "socket:[" + inode + "]";
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    const QStringList entries = descriptors.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    char link[64];
    for (const QString &entry : entries) {
        const ssize_t length = ::readlink(QFile::encodeName(descriptors.filePath(entry)).constData(), link, sizeof link);
        if (length > 0 && QByteArrayView(link, length) == target)
            return true;
    }
    return false;
}

} // namespace platform
