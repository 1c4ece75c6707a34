#include "util/PentharUtil.h"

#include "platform/core/Device.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurement.h"
#include "util/Clock.h"
#include "util/IcuRegex.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <cmath>

namespace {
PentharUtil::PositionSource &positionSource()
{
    static PentharUtil::PositionSource source;
    return source;
}

PentharUtil::CitySource &citySource()
{
    static PentharUtil::CitySource source;
    return source;
}

const QString mobilePatterns[] = {
    QStringLiteral("^1(3[0-9]|5[0-35-9]|8[025-9])\\d{8}$"),
    QStringLiteral("^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$"),
    QStringLiteral("^1((33|53|8[09])[0-9]|349)\\d{7}$"),
    QStringLiteral("^1(3[0-2]|5[256]|8[56])\\d{8}$"),
};

QString emailPattern()
{
    const QString atom = QStringLiteral("[a-z0-9!#$%&'*+/=?^_`{|}~-]");
    const QString dotAtom = QStringLiteral("%1+(?:\\.%1+)*").arg(atom);
    const QString quoted = QStringLiteral(
        "\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\"");
    const QString label = QStringLiteral("[a-z0-9](?:[a-z0-9-]*[a-z0-9])?");
    const QString dottedName = QStringLiteral("(?:%1\\.)+%1").arg(label);
    const QString octet = QStringLiteral("(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)");
    const QString tag = QStringLiteral(
        "[a-z0-9-]*[a-z0-9]:(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21-\\x5a\\x53-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])+");
    const QString literal = QStringLiteral("\\[(?:%1\\.){3}(?:%1|%2)\\]").arg(octet, tag);
    return QStringLiteral("(?:%1|%2)@(?:%3|%4)").arg(dotAtom, quoted, dottedName, literal);
}
} // namespace

void PentharUtil::setBaseHttpPara(platform::HttpRequest &request, const QVariantMap &para)
{
    request.setPostValue(QStringLiteral("uuid"), setDecive().value(QStringLiteral("uuid")).toString());
    for (const QString &key : {QStringLiteral("siteid"), QStringLiteral("clienttype"), QStringLiteral("version")})
        request.setPostValue(key, platform::Values::textOf(para, key));
}

QVariantMap PentharUtil::setDecive()
{
    platform::Device &device = platform::Device::currentDevice();
    return {
        {QStringLiteral("uuid"), device.identifierForVendor()},
        {QStringLiteral("phoneVersion"), device.model() + device.systemVersion()},
        {QStringLiteral("ip"), QString()},
    };
}

QString PentharUtil::stringFromIntervalSinceNow(qint64 timestampMs)
{
    const double elapsed = Clock::secondsSince1970() - static_cast<double>(timestampMs) / 1000.0;
    if (elapsed < 0)
        return QStringLiteral("1分钟之前");
    if (elapsed < 3600) {
        const qint64 minutes = static_cast<qint64>(elapsed / 60);
        return QStringLiteral("%1分钟前").arg(minutes == 0 ? 1 : minutes);
    }
    if (elapsed < 86400)
        return QStringLiteral("%1小时前").arg(static_cast<qint64>(elapsed / 3600));
    if (elapsed < 172800)
        return QStringLiteral("昨天");
    if (elapsed < 259200)
        return QStringLiteral("前天");
    return QDateTime::fromSecsSinceEpoch(timestampMs / 1000).toString(QStringLiteral("yyyy-MM-dd"));
}

float PentharUtil::calculateHeightOfLabelWithLableText(const QString &text)
{
    return calculateHeightOfLabelWithLableText(text, platform::Font::systemFontOfSize(16), QSizeF(300, 500));
}

float PentharUtil::calculateHeightOfLabelWithLableText(const QString &text, const QFont &labelFont, const QSizeF &cGSize)
{
    if (text.isNull())
        return 0;
    return static_cast<float>(platform::TextMeasurement::boundingSize(text, labelFont, cGSize).height());
}

PentharUtil::Position PentharUtil::getTheLatitudeAndLongitude()
{
    return positionSource() ? positionSource()() : Position();
}

std::optional<QString> PentharUtil::getLocationCity()
{
    return citySource() ? citySource()() : std::nullopt;
}

void PentharUtil::setLocationSource(PositionSource position, CitySource city)
{
    positionSource() = std::move(position);
    citySource() = std::move(city);
}

QString PentharUtil::md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool PentharUtil::isMobileNumber(const QString &text)
{
    if (text.isNull())
        return false;
    for (const QString &pattern : mobilePatterns) {
        if (IcuRegex::matchesWhole(pattern, text))
            return true;
    }
    return false;
}

bool PentharUtil::isAvailableEmail(const QString &text)
{
    static const QString pattern = emailPattern();
    return !text.isNull() && IcuRegex::matchesWhole(pattern, text);
}

QString PentharUtil::getTimeNow()
{
    return QString::number(std::round(Clock::secondsSince1970() * 1000.0), 'f', 0);
}
