/*
 * Shows a driving route in a web view, reached in two asynchronous steps. Loading the view builds
 * the bar, the web view and a progress HUD, then asks BaiduService to convert the device's
 * position. The answer goes to loadRoute, which stores the address in m_urlString and has
 * requestContent load it; the web view's signals then hide the HUD or turn it into a failure
 * message. The destination is read when the conversion answers, not when it is asked for.
 */
#include "weather/BaiduMapViewController.h"

#include "util/Console.h"
#include "util/PentharUtil.h"
#include "weather/BaiduService.h"
#include "weather/MapServiceKeys.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"
#include "widgets/TimedMessage.h"

#include <QUrl>

using namespace platform;

namespace {

// A value of the direction page's query, escaped so that it stays one value; the commas of a
// position stay as they are.
QString routeQueryValue(const QString &value)
{
    // Only the comma is exempt: "31.2,121.5" comes out unchanged, while "A&B" becomes "A%26B" and
    // a bar becomes "%7C", so neither can end the value early. The result is pure ASCII, which
    // fromLatin1 converts exactly.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, ","));
}

} // namespace

BaiduMapViewController::BaiduMapViewController(QObject *parent)
    : ViewController(parent)
{
}

QString BaiduMapViewController::directionAddress(const QString &originLatitude, const QString &originLongitude, const QString &cityName,
                                                 const QString &strPoiLocation, const QString &targetCityName)
{
    const QString city = routeQueryValue(cityName);
    const QString target = routeQueryValue(targetCityName);
    // All seven values go into one arg call, which fills the markers in a single pass. Chained
    // calls would scan the values already inserted and could take an escape such as "%20" for a
    // marker.
    const QString address = MapServiceKeys::baiduMapUrl()
                            + QStringLiteral("/direction?origin=latlng:%1,%2|name:%3&destination=latlng:%4|name:%5&mode=driving"
                                             "&origin_region=%6&destination_region=%7&output=html&src=Brellin科技|Zorvex")
                                  .arg(routeQueryValue(originLatitude), routeQueryValue(originLongitude), city,
                                       routeQueryValue(strPoiLocation), target, city, target);
    // The fixed text still holds raw bars and Chinese characters, so the joined address gets an
    // escaping pass as well.
    return UrlEscaping::addPercentEscapes(address);
}

void BaiduMapViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::pageBackground());

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(titleText);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &BaiduMapViewController::backToHomeView);
    view()->addSubview(m_navigationBar);

    m_baiduWebView = new WebView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height));
    m_baiduWebView->setBackgroundColor(Qt::white);
    connect(m_baiduWebView, &WebView::didFinishLoad, this, [this] {
        // The HUD may be gone when a later load finishes; the QPointer is then null.
        if (m_hud)
            m_hud->hide(true);
    });
    // A load that another load replaced has not failed.
    connect(m_baiduWebView, &WebView::didFailLoad, this, [this](const WebView::Error &error) {
        if (error.code != WebView::errorCancelled)
            showFailure();
    });
    view()->addSubview(m_baiduWebView);

    const PentharUtil::Position position = PentharUtil::getTheLatitudeAndLongitude();
    Console::write(QStringLiteral("纬度%1").arg(position.latitude, 0, 'f', 6));
    Console::write(QStringLiteral("经度%1").arg(position.longitude, 0, 'f', 6));
    const QString cityName = PentharUtil::getLocationCity().value_or(QString());

    m_hud = new ProgressHud(m_baiduWebView);
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->setDimBackground(false);
    m_baiduWebView->addSubview(m_hud);
    m_hud->show(true);

    // The temporary service can end with this statement, as its callbacks hold no reference to it.
    // Position and city are captured by value because these locals are gone when the answer comes.
    BaiduService(this).baiduPoiConvert(
        position.latitude, position.longitude,
        [this, position, cityName](const BaiduReply &reply) { loadRoute(reply, position, cityName); },
        [this, position, cityName](const Failure &failure) {
            // A reply without a converted position still shows the way, from the device's own.
            if (failure.isUnusableReply())
                loadRoute({}, position, cityName);
            else
                showFailure();
        });
}

void BaiduMapViewController::loadRoute(const BaiduReply &reply, PentharUtil::Position position, const QString &cityName)
{
    // Without a converted position the device's own stands in.
    const bool known = reply.isKnown();
    // The coordinates are taken as a pair: with x given but y blank, both come from the device,
    // never one from each source. y is the latitude and goes first.
    m_urlString = directionAddress(known ? *reply.y : Values::text(position.latitude).value_or(QString()),
                                   known ? *reply.x : Values::text(position.longitude).value_or(QString()), cityName, m_strPoiLocation,
                                   m_targetCityName);
    requestContent();
}

void BaiduMapViewController::requestContent()
{
    m_baiduWebView->loadRequest(QUrl(m_urlString));
}

void BaiduMapViewController::showFailure()
{
    if (!m_hud)
        return;
    TimedMessage::replace(m_hud, failureText, failureSeconds);
}

void BaiduMapViewController::backToHomeView()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
