#include "RouteBehaviour.h"

RouteBehaviour RouteBehaviour::fromName(const QString &name, int delayMs, const QByteArray &body)
{
    const QString key = name.toLower();
    Kind kind = Normal;
    if (key == QLatin1String("late"))
        kind = Late;
    else if (key == QLatin1String("errorcode"))
        kind = ErrorCode;
    else if (key == QLatin1String("brokenjson"))
        kind = BrokenJson;
    else if (key == QLatin1String("http500"))
        kind = Http500;
    else if (key == QLatin1String("drop"))
        kind = Drop;
    else if (key == QLatin1String("empty"))
        kind = Empty;
    else if (key == QLatin1String("trickle"))
        kind = Trickle;
    else if (key == QLatin1String("body"))
        return serving(body);
    return {kind, delayMs, {}};
}

RouteBehaviour RouteBehaviour::serving(const QByteArray &body)
{
    return {Body, 0, body};
}
