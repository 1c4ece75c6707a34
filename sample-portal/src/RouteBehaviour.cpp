#include "RouteBehaviour.h"

RouteBehaviour RouteBehaviour::fromName(const QString &name, int delayMs)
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
    return {kind, delayMs};
}
