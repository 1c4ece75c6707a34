#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {

// The device's value rules. Three kinds of empty stay apart: an invalid QVariant (nil), the
// null marker (JSON null, SQL NULL) and empty text.
class Values
{
public:
    static QVariant nullMarker();
    static bool isNullMarker(const QVariant &value);
    // nil or the null marker.
    static bool isNilOrNull(const QVariant &value);

    // Text read as a number the way the device does: leading white space, an optional sign,
    // then leading decimal digits; anything else gives 0. Out of range clamps.
    static int intValue(const QString &text);
    static qint64 longLongValue(const QString &text);
    // Leading white space, then the longest decimal floating-point prefix; else 0.
    static double doubleValue(const QString &text);

    // A value as text: strings as they are, numbers in their shortest form, nil and the null
    // marker as nothing.
    static std::optional<QString> text(const QVariant &value);
    // The text under key, "" when it is absent, nil or the null marker.
    static QString textOf(const QVariantMap &map, const QString &key);
    // Optional text as a bound value: nil when absent.
    static QVariant orNil(const std::optional<QString> &value);
    // Present text whose number (read as above) is not 0.
    static bool isNonZeroNumber(const std::optional<QString> &value);
};

} // namespace platform
