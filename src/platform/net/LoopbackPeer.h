#pragma once

class QTcpSocket;

namespace platform {

// Who is at the other end of a loopback connection, as the kernel tells it.
class LoopbackPeer
{
public:
    // Whether the connection's other end is a socket of this process.
    static bool isThisProcess(const QTcpSocket &connection);
};

} // namespace platform
