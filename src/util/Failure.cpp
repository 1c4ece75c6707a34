#include "util/Failure.h"

QString Failure::describe() const
{
    return detail.isEmpty() ? name(reason) : QStringLiteral("%1 (%2)").arg(name(reason), detail);
}

QString Failure::name(Reason reason)
{
    switch (reason) {
    case Reason::TimedOut:
        return QStringLiteral("timed out");
    case Reason::Transport:
        return QStringLiteral("transport failure");
    case Reason::ServerError:
        return QStringLiteral("server error");
    case Reason::ErrorCode:
        return QStringLiteral("errorCode reply");
    case Reason::Unparseable:
        return QStringLiteral("unparseable reply");
    case Reason::WriteFailed:
        return QStringLiteral("write failed");
    }
    return {};
}
