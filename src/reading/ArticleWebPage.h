#pragma once

#include "platform/ui/ProgressHud.h"
#include "platform/ui/WebView.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class View;
}

// The web view of an article screen with its progress overlay. Pages go in behind the page
// script, as HTML without a base address; the spinner goes once a page has loaded (a message on
// the overlay keeps its time) and a failed load says "加载失败". Clicked links ask the screen;
// every other request loads.
class ArticleWebPage : public QObject
{
    Q_OBJECT

public:
    // The web view at frame in the screen's view, with a one-tap recogniser whose taps go to
    // tapped; followsLink answers whether the page follows a clicked link itself.
    ArticleWebPage(platform::View *view, const QRectF &frame, std::function<bool(const QUrl &url)> followsLink,
                   std::function<void(const QPointF &point)> tapped, QObject *parent);

    platform::WebView *webView() const { return m_webView; }
    platform::ProgressHud *overlay() const { return m_overlay; }
    // Whether a page has finished loading once: picture taps wait for it.
    bool hasLoadedOnce() const { return m_loadedOnce; }

    // The spinning overlay over the view, shown.
    void spin();
    // Loads the page behind the page script; nothing for none.
    void setContent(const std::optional<QString> &page);
    void hideOverlay();
    // The overlay, put back over the view, says the text and goes after 1.5 seconds.
    void say(const QString &text);

private:
    QPointer<platform::View> m_view;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::ProgressHud> m_overlay;
    bool m_loadedOnce = false;
};
