#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform {
class HttpRequest;
}

// The common request parameters and the helpers many screens share.
class PentharUtil
{
public:
    struct Position
    {
        double latitude = 0;
        double longitude = 0;
    };
    using PositionSource = std::function<Position()>;
    using CitySource = std::function<std::optional<QString>()>;

    // "uuid" from the device, then "siteid", "clienttype" and "version" from para (exact
    // lower-case keys; a missing key still sets its field, empty).
    static void setBaseHttpPara(platform::HttpRequest &request, const QVariantMap &para);
    // "uuid", "phoneVersion" (model followed by system version) and "ip" ("").
    static QVariantMap setDecive();
    // "%@分钟前", "%@小时前", "昨天", "前天" or the date, by whole periods of elapsed time.
    static QString stringFromIntervalSinceNow(qint64 timestampMs);
    // A null text measures 0.
    static float calculateHeightOfLabelWithLableText(const QString &text);
    static float calculateHeightOfLabelWithLableText(const QString &text, const QFont &labelFont, const QSizeF &cGSize);
    // The application's last position, (0, 0) before the first fix.
    static Position getTheLatitudeAndLongitude();
    // The current city, nothing until one has been found.
    static std::optional<QString> getLocationCity();
    // The application delegate hands over where it keeps its position and city.
    static void setLocationSource(PositionSource position, CitySource city);
    static QString md5(const QString &text);
    static bool isMobileNumber(const QString &text);
    static bool isAvailableEmail(const QString &text);
    static QString getTimeNow();
};
