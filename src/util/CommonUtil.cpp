#include "util/CommonUtil.h"

#include "platform/core/Json.h"
#include "platform/core/Values.h"
#include "util/Console.h"

namespace {
// Leading hexadecimal digits, as the device's scanner reads them; 0 when there are none.
int scanHex(const QString &pair)
{
    int value = 0;
    for (const QChar c : pair) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

QColor CommonUtil::colorWithHexString(const QString &text)
{
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    hex = hex.trimmed().toUpper();
    const QColor transparent(0, 0, 0, 0);
    if (hex.size() < 6)
        return transparent;
    if (hex.startsWith(QStringLiteral("0X")))
        hex = hex.mid(2);
    if (hex.startsWith(QLatin1Char('#')))
        hex = hex.mid(1);
    if (hex.size() != 6)
        return transparent;
    return QColor(scanHex(hex.mid(0, 2)), scanHex(hex.mid(2, 2)), scanHex(hex.mid(4, 2)));
}

CommonUtil::Range CommonUtil::getRange(int start, int end)
{
    return {start, end - start};
}

void CommonUtil::log4c(const QString &message, const QVariant &obj, const std::optional<QString> &type)
{
    if (!obj.isValid()) {
        Console::write(message);
        return;
    }
    if (type) {
        QString placed = *type;
        Console::write(message + QLatin1Char(':') + placed.replace(QStringLiteral("%@"), describe(obj)));
        return;
    }
    Console::write(message + QLatin1Char(':') + describe(obj));
}

void CommonUtil::log4c(const QString &message, const QVariant &obj)
{
    log4c(message, obj, std::nullopt);
}

QString CommonUtil::describe(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    if (platform::Values::isNullMarker(value))
        return QStringLiteral("<null>");
    const int type = value.metaType().id();
    if (type == QMetaType::QVariantList || type == QMetaType::QVariantMap || type == QMetaType::QStringList)
        return QString::fromUtf8(platform::Json::serialize(value));
    return value.toString();
}
