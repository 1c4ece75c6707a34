/*
 * Loads one web address into a WebView and reflects the outcome of each load in an overlay and,
 * unless embedded, in a top bar. viewDidLoad lays out the screen by the opener's marker and then
 * starts the load; the two load signals hide the overlay and update the bar or report the failure.
 * The marker and the address have to be set before the view loads. m_topView stays null when
 * embedded, so code that touches the bar has to test it first.
 */
#include "reading/BaseWebViewViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/OpenerMarkers.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

using namespace platform;

BaseWebViewViewController::BaseWebViewViewController(QObject *parent)
    : ViewController(parent)
{
}

void BaseWebViewViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Set on each appearance rather than once at load, since the style belongs to the device and
    // another screen may have changed it.
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::LightContent);
}

void BaseWebViewViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::pageBackground());
    const double width = Screen::width();
    const double height = Screen::height();
    QRectF webFrame;
    if (m_isFrom == OpenerMarkers::noNavigation) {
        // The channel screen's tab strip and bar take the rest of the screen.
        webFrame = QRectF(0, 0, width, height - 104);
    } else {
        webFrame = QRectF(0, TopView::height, width, height - TopView::height);
        buildTopBar();
    }

    m_webView = new WebView(webFrame);
    m_webView->setBackgroundColor(Qt::white);
    // Connected before the load starts, so that no result is missed.
    connect(m_webView, &WebView::didFinishLoad, this, &BaseWebViewViewController::webViewDidFinishLoad);
    connect(m_webView, &WebView::didFailLoad, this, &BaseWebViewViewController::webViewDidFailLoad);
    view()->addSubview(m_webView);

    m_progressHud = new ProgressHud(m_webView);
    m_progressHud->setDimBackground(false);
    m_webView->addSubview(m_progressHud);
    m_progressHud->show(true);

    // A blank address loads nothing: the overlay keeps spinning.
    if (StringUtil::isEmpty(m_urlString, true))
        return;
    m_urlString = UrlEscaping::addPercentEscapes(m_urlString);
    m_webView->loadRequest(QUrl(m_urlString));
}

void BaseWebViewViewController::buildTopBar()
{
    const double width = Screen::width();
    m_topView = new TopView(std::nullopt, QStringLiteral("backButton.png"), QStringLiteral("left@2x.png"),
                            QStringLiteral("right@2x.png"));
    m_topView->titleLabel()->setFrame(65, 19, 170, 40);
    // The right button sits left of the extra one, at width - 84 against width - 44, hence it goes
    // back in the page history and the extra button forward.
    m_topView->rightButton()->setFrame(width - 84, 18, 44, 44);
    m_topView->extraButton()->setFrame(width - 44, 18, 44, 44);
    m_topView->setBackgroundColor(Palette::brandBlue());
    m_topView->titleLabel()->setText(loadingTitle);
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &BaseWebViewViewController::actionBack);
    connect(m_topView->extraButton(), &Button::touchUpInside, this, &BaseWebViewViewController::actionBarBack);
    connect(m_topView->rightButton(), &Button::touchUpInside, this, &BaseWebViewViewController::actionBarForwad);
    view()->addSubview(m_topView);
}

void BaseWebViewViewController::webViewDidFinishLoad()
{
    m_progressHud->hide(true);
    if (!m_topView)
        return;
    if (m_titleName) {
        m_topView->titleLabel()->setText(*m_titleName);
    } else {
        // The title arrives by callback, perhaps after the bar has been destroyed; the guarded
        // copy then reads null and the text is dropped.
        const QPointer<TopView> bar = m_topView;
        m_webView->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.title"), [bar](const QString &title) {
            if (bar)
                bar->titleLabel()->setText(title);
        });
    }
    // Asked anew after each finished load, since following a link or going back changes the
    // history.
    m_topView->rightButton()->setEnabled(m_webView->canGoBack());
    m_topView->extraButton()->setEnabled(m_webView->canGoForward());
}

// Leaves the title and the history buttons as they were, so a first load that fails keeps the
// loading title.
void BaseWebViewViewController::webViewDidFailLoad()
{
    m_progressHud->hide(true);
    QVAlertView().showInView(view(), failureMessage);
}

void BaseWebViewViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void BaseWebViewViewController::actionBarForwad()
{
    m_webView->goBack();
}

void BaseWebViewViewController::actionBarBack()
{
    m_webView->goForward();
}
