#include "lookups/HMTWebViewController.h"

#include "lookups/LookupNavigation.h"

#include "util/CommonUtil.h"
#include "util/VostraneUtil.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "widgets/TimedMessage.h"

#include <QUrl>

using namespace platform;

HMTWebViewController::HMTWebViewController(QObject *parent)
    : ViewController(parent)
{
}

void HMTWebViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_navigationBar = new HMTCXNavigationBar(QStringLiteral("hmt_nvbackcolor"), QStringLiteral("hmt_backhomeButton.png"), std::nullopt,
                                             std::nullopt);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &HMTWebViewController::actionBack);
    view()->addSubview(m_navigationBar);

    m_aWebView = new WebView(QRectF(0, 64, Screen::width(), Screen::height() - 64));
    m_aWebView->setBackgroundColor(Qt::transparent);
    connect(m_aWebView, &WebView::didStartLoad, this, [this] { m_navigationBar->titleLabel()->setText(QStringLiteral("加载中...")); });
    connect(m_aWebView, &WebView::didFinishLoad, this, &HMTWebViewController::webViewDidFinishLoad);
    connect(m_aWebView, &WebView::didFailLoad, this, &HMTWebViewController::didFailLoadWithError);
    hideGradientBackground(m_aWebView);
    view()->addSubview(m_aWebView);

    // The load is handed to the main thread, where the web view lives.
    Dispatch::async(this, [this] { loadUrl(); });
    m_hud = new ProgressHud(view());
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    // The way back stays open while the page loads, or for ever when it cannot.
    m_hud->leaveTouchesTo(m_navigationBar);
    view()->addSubview(m_hud);
    m_hud->show(true);
}

void HMTWebViewController::loadUrl()
{
    // Offline nothing loads, and the overlay turns until the person goes back.
    if (VostraneUtil::isNetworkOn())
        m_aWebView->loadRequest(QUrl(UrlEscaping::addPercentEscapes(m_webUrl)));
}

void HMTWebViewController::hideGradientBackground(QWidget *view)
{
    for (ImageView *image : view->findChildren<ImageView *>())
        image->hide();
}

void HMTWebViewController::webViewDidFinishLoad()
{
    m_aWebView->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.title"), [self = QPointer(this)](const QString &title) {
        if (self)
            self->m_navigationBar->titleLabel()->setText(title);
    });
    m_hud->hide(true);
}

void HMTWebViewController::didFailLoadWithError(const WebView::Error &error)
{
    if (error.code == WebView::errorCancelled)
        return;
    m_navigationBar->titleLabel()->setText(QStringLiteral("加载失败"));
    TimedMessage::replace(m_hud, QStringLiteral("网络不给力"), 1.5);
}

void HMTWebViewController::actionBack()
{
    LookupNavigation::pop(*this);
}
