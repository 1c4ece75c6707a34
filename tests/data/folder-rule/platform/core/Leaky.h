#pragma once

#include "platform/core/Settings.h"
#include "columns/TitleEntity.h"

#include <QString>

// Planted: the device stand-in reaching into a feature and holding the portal's values.
inline QString leakyPushKey()
{
    return QStringLiteral("K7TQ3XP8ZN4D");
}
