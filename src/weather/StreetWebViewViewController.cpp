/*
 * Shows a street panorama in a web view below a navigation bar. Loading the view builds the web
 * view and then looks up the panorama for the location set beforehand; the id found goes into the
 * page's address. A failed lookup loads the page with an empty id, while a reply of the wrong
 * shape is logged and loads nothing.
 */
#include "weather/StreetWebViewViewController.h"

#include "scaffold/BackRule.h"
#include "util/Console.h"
#include "weather/MapServiceKeys.h"
#include "weather/StreetReply.h"
#include "weather/StreetService.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

#include <QUrl>

using namespace platform;

StreetWebViewViewController::StreetWebViewViewController(QObject *parent)
    : ViewController(parent)
{
}

QString StreetWebViewViewController::pageAddress(const QString &streetId)
{
    // The values follow a "#", so they form the fragment, which is not sent to the server but left
    // to the page's script. An id "abc" gives "/#pano=abc&heading=349&pitch=13&zoom=1&key=" and
    // then the key.
    return MapServiceKeys::tencentMapPageUrl()
           + QStringLiteral("/#pano=%1&heading=349&pitch=13&zoom=1&key=%2")
                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(streetId)),
                      QString::fromLatin1(QUrl::toPercentEncoding(MapServiceKeys::tencentMapKey())));
}

void StreetWebViewViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5));

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(titleText);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &StreetWebViewViewController::actionBack);
    view()->addSubview(m_navigationBar);

    m_webView = new WebView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height));
    m_webView->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_webView);

    // Comes last because showStreet uses the web view without checking that it exists.
    requestStreet();
}

// Text that StreetService::isLocation rejects starts no request, so neither callback runs and no
// page is loaded.
void StreetWebViewViewController::requestStreet()
{
    // Without an answer the map page loads all the same, with no panorama id.
    StreetService(this).requsetStreet({{QStringLiteral("strPoiLocation"), m_strPoiLocation}},
                                      [this](const StreetReply &panoramaId) { showStreet(panoramaId); },
                                      [this](const Failure &) { showStreet({}); });
}

void StreetWebViewViewController::showStreet(const StreetReply &panoramaId)
{
    // The empty reply that stands for a failed request has no problem text, so it passes and loads
    // the page.
    if (!panoramaId.problem.isEmpty()) {
        Console::write(QStringLiteral("requsetxzList:%1").arg(panoramaId.problem));
        return;
    }
    // Replaces an id given through setStreetId, even when the lookup found none and the new one is
    // empty.
    m_streetId = panoramaId.value;
    m_webView->loadRequest(QUrl(pageAddress(m_streetId)));
}

void StreetWebViewViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}
