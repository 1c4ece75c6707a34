/*
 * Wires one web view to its owner through two callbacks, one for clicked links and one for taps,
 * and lays a progress overlay over the same parent view. The constructor makes the web view, but
 * the overlay exists only after spin(), so say() and hideOverlay() do nothing before that call.
 * The web view's load signals then drive the overlay and the loaded-once flag.
 */
#include "reading/ArticleWebPage.h"

#include "reading/ArticlePage.h"

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "widgets/TimedMessage.h"

using namespace platform;

ArticleWebPage::ArticleWebPage(View *view, const QRectF &frame, std::function<bool(const QUrl &url)> followsLink,
                               std::function<void(const QPointF &point)> tapped, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    m_webView = new WebView(frame);
    m_webView->setBackgroundColor(Qt::transparent);
    m_webView->setShouldStartLoad([followsLink = std::move(followsLink)](const QUrl &url, WebView::NavigationType type) {
        return type != WebView::NavigationType::LinkClicked || followsLink(url);
    });
    connect(m_webView, &WebView::didFinishLoad, this, [this] {
        // The spinner goes; a message keeps its time.
        if (m_overlay && m_overlay->mode() == ProgressHud::Mode::Indeterminate)
            m_overlay->hide(true);
        m_loadedOnce = true;
    });
    connect(m_webView, &WebView::didFailLoad, this, [this](const WebView::Error &error) {
        // A cancelled load stays silent; other errors go to the overlay, which carries them only
        // if spin() has made one.
        if (error.code != WebView::errorCancelled)
            say(QStringLiteral("加载失败"));
    });
    view->addSubview(m_webView);

    auto *tap = new TapGestureRecognizer(m_webView);
    connect(tap, &GestureRecognizer::triggered, this, [this, tapped = std::move(tapped)](GestureRecognizer *recognizer) {
        tapped(recognizer->locationInView(m_webView));
    });
}

void ArticleWebPage::spin()
{
    m_overlay = new ProgressHud(m_view);
    m_view->addSubview(m_overlay);
    m_overlay->show(true);
}

void ArticleWebPage::setContent(const std::optional<QString> &page)
{
    // No page leaves the present one standing. The script goes first in the same string, so it is
    // parsed before the page's markup.
    if (page && m_webView)
        m_webView->loadHTMLString(ArticlePage::javaScript() + *page);
}

void ArticleWebPage::hideOverlay()
{
    if (m_overlay)
        m_overlay->hide(true);
}

void ArticleWebPage::say(const QString &text)
{
    if (!m_overlay || !m_view)
        return;
    m_view->addSubview(m_overlay);
    TimedMessage::showIn(m_overlay, text, 1.5);
}
