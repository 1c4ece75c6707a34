#pragma once

#include "util/Failure.h"
#include "util/PentharUtil.h"
#include "weather/BaiduReply.h"
#include "widgets/TopView.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>

// The way by car from the device's position to a located list item: once its view loads it
// converts the position into the map service's coordinates and, once answered, shows
// the service's direction page from there to the item. The opener sets the item's name and
// location before the view loads.
class BaiduMapViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit BaiduMapViewController(QObject *parent = nullptr);

    // The destination's name, also its region.
    QString targetCityName() const { return m_targetCityName; }
    void setTargetCityName(const QString &targetCityName) { m_targetCityName = targetCityName; }
    // The destination: latitude and longitude joined by a comma.
    QString strPoiLocation() const { return m_strPoiLocation; }
    void setStrPoiLocation(const QString &strPoiLocation) { m_strPoiLocation = strPoiLocation; }
    // The direction page's address last loaded, escaped.
    QString urlString() const { return m_urlString; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::WebView *baiduWebView() const { return m_baiduWebView; }
    platform::ProgressHud *hud() const { return m_hud; }

    // The bar's left button: pops the page.
    void backToHomeView();
    // Loads the direction page again.
    void requestContent();

    // The direction page from the converted origin, named and placed in the current city, to
    // the destination; every value escaped, so no name can add or replace a field.
    static QString directionAddress(const QString &originLatitude, const QString &originLongitude, const QString &cityName,
                                    const QString &strPoiLocation, const QString &targetCityName);

    static inline const QString titleText = QStringLiteral("地图定位");
    static inline const QString failureText = QStringLiteral("网络不给力");
    static constexpr double failureSeconds = 1.5;

protected:
    void viewDidLoad() override;

private:
    void loadRoute(const BaiduReply &reply, PentharUtil::Position position, const QString &cityName);
    void showFailure();

    QString m_targetCityName;
    QString m_strPoiLocation;
    QString m_urlString;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::WebView> m_baiduWebView;
    QPointer<platform::ProgressHud> m_hud;
};
