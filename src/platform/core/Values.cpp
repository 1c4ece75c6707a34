#include "platform/core/Values.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace platform {

QVariant Values::nullMarker()
{
    return QVariant::fromValue(nullptr);
}

bool Values::isNullMarker(const QVariant &value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

bool Values::isNilOrNull(const QVariant &value)
{
    return !value.isValid() || isNullMarker(value);
}

qint64 Values::longLongValue(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 result = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        if (result > (limit - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : limit;
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

int Values::intValue(const QString &text)
{
    const qint64 value = longLongValue(text);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double Values::doubleValue(const QString &text)
{
    static const QRegularExpression prefix(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = prefix.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

std::optional<QString> Values::text(const QVariant &value)
{
    if (isNilOrNull(value))
        return std::nullopt;
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

QString Values::textOf(const QVariantMap &map, const QString &key)
{
    return text(map.value(key)).value_or(QString());
}

QVariant Values::orNil(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

bool Values::isNonZeroNumber(const std::optional<QString> &value)
{
    return value && intValue(*value) != 0;
}

} // namespace platform
