#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The device's fonts in points (one point is one logical pixel). The system font is Noto Sans
// CJK SC, so Chinese and Latin text share one face as they do on the device.
class Font
{
public:
    static QString systemFamily();
    static QFont systemFontOfSize(double size);
    static QFont boldSystemFontOfSize(double size);
    // An installed face by family name; the system face stands in when it is not installed, at
    // the weight a face name ending in "-Thin", "-Light", "-Medium" or "-Bold" asks for (the
    // lightest installed weight of the system face for a thin one).
    static QFont fontWithName(const QString &name, double size);
    // The size in points a font was made with.
    static double pointSize(const QFont &font);
};

} // namespace platform
