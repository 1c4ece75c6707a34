/*
 * Tells whether the far end of a loopback connection belongs to this process. The kernel is asked
 * over netlink for the inode of the socket at that end, and the process's own descriptors are then
 * searched for a link to that inode. A question that fails or finds no socket counts as no.
 */
#include "platform/net/LoopbackPeer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtEndian>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace platform {

namespace {
// The inode of the TCP socket whose own end is the given one and whose other end is the
// other, as the kernel's socket diagnostics tell it: one exact question, however many sockets
// the machine holds.
std::optional<quint32> socketInode(const QTcpSocket &connection)
{
    const int channel = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (channel < 0)
        return std::nullopt;
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } question{};
    question.header.nlmsg_len = sizeof question;
    question.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    question.header.nlmsg_flags = NLM_F_REQUEST;
    question.request.sdiag_family = AF_INET;
    question.request.sdiag_protocol = IPPROTO_TCP;
    question.request.idiag_states = ~0U;
    // The engine's end of the connection: its source is the connection's peer.
    question.request.id.idiag_sport = qToBigEndian(connection.peerPort());
    // Ports and addresses go in network byte order: for a client on port 40000 joined to 8080
    // here, the source is 40000 and the destination 8080.
    question.request.id.idiag_dport = qToBigEndian(connection.localPort());
    question.request.id.idiag_src[0] = qToBigEndian(connection.peerAddress().toIPv4Address());
    question.request.id.idiag_dst[0] = qToBigEndian(connection.localAddress().toIPv4Address());
    question.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    question.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    std::optional<quint32> inode;
    if (::sendto(channel, &question, sizeof question, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel) == ssize_t(sizeof question)) {
        alignas(nlmsghdr) char answer[8192];
        const ssize_t length = ::recv(channel, answer, sizeof answer, 0);
        const auto *message = reinterpret_cast<const nlmsghdr *>(answer);
        // An error comes back as a message of another type, which leaves the inode unset.
        if (length > 0 && NLMSG_OK(message, quint32(length)) && message->nlmsg_type == SOCK_DIAG_BY_FAMILY)
            inode = static_cast<const inet_diag_msg *>(NLMSG_DATA(message))->idiag_inode;
    }
    ::close(channel);
    return inode;
}
} // namespace

bool LoopbackPeer::isThisProcess(const QTcpSocket &connection)
{
    // The question is put for AF_INET alone, so an IPv6 peer, even ::1, gets false.
    if (!connection.peerAddress().isLoopback() || connection.peerAddress().protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const std::optional<quint32> inode = socketInode(connection);
    // Inode 0 means that no file holds the socket any more, so no descriptor could match.
    if (!inode || *inode == 0)
        return false;
    const QByteArray target = "socket:[" + QByteArray::number(*inode) + "]";
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // QDir::System is needed because a socket's link points at no existing path, and QDir leaves
    // out such broken links without it.
    const QStringList entries = descriptors.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    char link[64];
    for (const QString &entry : entries) {
        // readlink adds no terminating zero, so the length bounds the comparison. The longest name
        // sought, socket:[4294967295], has 19 characters; a target cut at 64 cannot match.
        const ssize_t length = ::readlink(QFile::encodeName(descriptors.filePath(entry)).constData(), link, sizeof link);
        if (length > 0 && QByteArrayView(link, length) == target)
            return true;
    }
    return false;
}

} // namespace platform
