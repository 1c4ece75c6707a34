#include "platform/ui/Font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QPair>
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
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return sized(name, size);
    static const QList<QPair<QString, QFont::Weight>> faceWeights = {
        {QStringLiteral("-Thin"), QFont::Thin},       {QStringLiteral("-UltraLight"), QFont::ExtraLight},
        {QStringLiteral("-Light"), QFont::Light},     {QStringLiteral("-Medium"), QFont::Medium},
        {QStringLiteral("-SemiBold"), QFont::DemiBold}, {QStringLiteral("-Bold"), QFont::Bold},
    };
    QFont font = sized(systemFamily(), size);
    for (const auto &[suffix, weight] : faceWeights) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            font.setWeight(weight);
    }
    return font;
}

double Font::pointSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace platform
