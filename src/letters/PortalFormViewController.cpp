/*
 * Frames one web view under the title bar and ties an overlay to its load signals. A subclass
 * supplies the address; viewDidLoad connects the signals, clears cache and cookies, starts the
 * request and then lays the overlay on top. The finish handler hides that overlay, and the failure
 * handler uses it again for its message.
 */
#include "letters/PortalFormViewController.h"

#include "platform/core/Screen.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewProfile.h"
#include "widgets/TimedMessage.h"

#include <QNetworkCookie>
#include <QUrl>

using namespace platform;

PortalFormViewController::PortalFormViewController(const QString &title, QObject *parent)
    : HubPageViewController(parent)
    , m_title(title)
{
}

void PortalFormViewController::viewDidLoad()
{
    HubPageViewController::viewDidLoad();
    m_webView = new WebView(QRectF(0, 64, Screen::width(), Screen::height() - 64));
    m_webView->setBackgroundColor(Qt::white);
    // Both signals are connected before loadRequest, so no outcome of the load can be missed.
    connect(m_webView, &WebView::didFinishLoad, this, &PortalFormViewController::webViewDidFinishLoad);
    connect(m_webView, &WebView::didFailLoad, this, &PortalFormViewController::didFailLoadWithError);
    view()->addSubview(m_webView);

    WebViewProfile &profile = WebViewProfile::shared();
    profile.removeAllCachedResponses();
    profile.setCacheCapacity(0);
    const QUrl page(UrlEscaping::addPercentEscapes(pageAddress()));
    // The list is taken whole before the first deletion, so deleting does not disturb the loop.
    const QList<QNetworkCookie> cookies = profile.cookiesForURL(page);
    for (const QNetworkCookie &cookie : cookies)
        profile.deleteCookie(cookie);
    m_webView->loadRequest(page, WebView::CachePolicy::ReloadIgnoringLocalCacheData);

    m_hud = new ProgressHud(view());
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    // The way back stays open while the page loads.
    m_hud->leaveTouchesTo(navigationBar());
    view()->addSubview(m_hud);
    m_hud->show(true);
}

void PortalFormViewController::webViewDidFinishLoad()
{
    m_hud->hide(true, 0);
}

void PortalFormViewController::didFailLoadWithError(const WebView::Error &error)
{
    // This returns before the overlay is touched, so a spinner still showing goes on until another
    // load ends.
    if (error.code == WebView::errorCancelled)
        return;
    // A post from a page that has loaded fails with the overlay long hidden: it shows again, or
    // the failure would pass without a word.
    TimedMessage::showIn(m_hud, QStringLiteral("网络不给力"), 1.5);
}
