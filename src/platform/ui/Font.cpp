#include "platform/ui/Font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace platform {

namespace {
QFont sized(const QString &family, double size)
{
    QFont font(family);
    // Pixel sizes keep a point equal to a logical pixel whatever the screen's dots per inch.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
} // namespace

QString Font::systemFamily()
{
    return QStringLiteral("Noto Sans CJK SC");
}

QFont Font::systemFontOfSize(double size)
{
    return sized(systemFamily(), size);
}

QFont Font::boldSystemFontOfSize(double size)
{
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

QFont Font::fontWithName(const QString &name, double size)
{
    const bool installed = QFontDatabase::families().contains(name, Qt::CaseInsensitive);
    return sized(installed ? name : systemFamily(), size);
}

double Font::pointSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace platform
