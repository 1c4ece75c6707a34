#pragma once

#include "platform/net/EngineNetworkLayer.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/ViewBase.h"

#include <QQueue>
#include <QUrl>

#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace platform {

class WebPageTouch;
class WebViewPage;

// The device's web view on Qt WebEngine. HTML strings load whatever their size; one without a
// base address is served from the web views' own origin and reports about:blank as its
// address. Scripts run asynchronously: each evaluation's text result comes back through its
// callback, in the order the scripts were given. The pointer reaches the page as a finger
// (WebPageTouch), and every page scrolls whatever its own style says. A page's form posts are the
// engine's own, as every other request of the page.
class WebView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

    struct Error
    {
        int code = 0;
        QString description;
    };
    // What a page's file field asks for: the media types its accept attribute names (none: any)
    // and whether it takes several files.
    struct FileRequest
    {
        QStringList acceptedMimeTypes;
        bool multiple = false;
    };
    // Shows the device's own picker over the window that holds the view and tells the chosen
    // files' paths, none when the person cancels; it is told once.
    using FileChooser = std::function<void(QWidget *view, const FileRequest &request, std::function<void(const QStringList &files)> chosen)>;

    // The device's codes for the failures a page load can end with.
    static constexpr int errorCancelled = -999;
    static constexpr int errorUnknown = -1;
    static constexpr int errorUnsupportedURL = -1002;
    static constexpr int errorTimedOut = -1001;
    static constexpr int errorCannotFindHost = -1003;
    static constexpr int errorCannotConnectToHost = -1004;
    static constexpr int errorNetworkConnectionLost = -1005;
    static constexpr int errorHTTPTooManyRedirects = -1007;
    static constexpr int errorNotConnectedToInternet = -1009;
    static constexpr int errorFileDoesNotExist = -1100;
    // The web view's own code for a frame load it gives up: an answer it cannot show (one it
    // would have to save, or one without content).
    static constexpr int errorFrameLoadInterrupted = 102;

    explicit WebView(QWidget *parent = nullptr);
    explicit WebView(const QRectF &frame, QWidget *parent = nullptr);
    ~WebView() override;

    // The delegate's question before each load of a frame; without an answer everything loads.
    using ShouldStartLoad = std::function<bool(const QUrl &url, NavigationType type)>;
    void setShouldStartLoad(ShouldStartLoad question) { m_shouldStartLoad = std::move(question); }
    bool answersShouldStartLoad() const { return static_cast<bool>(m_shouldStartLoad); }

    // Whether a load may be answered from the engine's cache, as a request's cache policy says.
    enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };

    // Each request a page makes has the device's time-out, kept where the device keeps it, in the
    // network layer under the engine: a request that has received nothing for this long since
    // its start or its last arrival fails alone, as a network failure, and the page goes on as
    // the engine goes on; a document that fails so ends its load with errorTimedOut. For every
    // request that begins from then on.
    static constexpr double defaultTimeOutSeconds = EngineNetworkLayer::defaultTimeOutSeconds;
    static void setTimeOutSeconds(double seconds);
    static double timeOutSeconds();

    void loadHTMLString(const QString &string, const QUrl &baseURL = QUrl());
    void loadRequest(const QUrl &url, CachePolicy policy = CachePolicy::UseProtocolCachePolicy);
    void reload();
    void stopLoading();
    bool isLoading() const { return m_loading; }
    // What the view is doing, in words for a log: loading or not, the engine's progress, the
    // last load event it told, the page's renderer and the scripts given that have no answer.
    QString loadState() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    // The address of the page shown (about:blank for a string without base address).
    QUrl url() const;

    using ScriptResult = std::function<void(const QString &result)>;
    // The result as the device gives it: strings as they are, numbers and booleans written
    // out, anything else empty.
    void stringByEvaluatingJavaScriptFromString(const QString &script, ScriptResult result = {});

    // Also the page's own background; a clear colour lets the colours of the views under the
    // web view show. The engine lays a page that is not opaque over every view of the window,
    // so a clear page is filled with what lies under it instead.
    void setBackgroundColor(const QColor &color);

    // Where the page takes its touches.
    QWidget *pageWidget() const;

    // The picker every web view's file fields open; without one a file field opens nothing.
    static void setFileChooser(FileChooser chooser);

    // The engine learns where a page lies on the screen only when the page is resized or the
    // window moves. Whatever moves views that may hold web views (a slide of the stack or of the
    // side menu) tells the pages under the moved view once they are in place, so that a pop-up
    // opens at its field however soon a touch follows.
    static void tellPagesWhereTheyAre(QWidget *moved);

signals:
    void didStartLoad();
    void didFinishLoad();
    void didFailLoad(const platform::WebView::Error &error);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Script
    {
        QString source;
        ScriptResult result;
    };

    bool navigationRequested(const QUrl &url, int type, bool isMainFrame);
    // The engine waits for the files, as it waits for a desktop dialog.
    QStringList filesChosen(const FileRequest &request);
    void tellEngineWherePageIs();
    // The edit menu, where the engine was asked for a menu in a field that takes typing.
    void showEditMenu(const QPoint &at);
    void edit(EditMenu::Item item);
    void loadingChanged(const QWebEngineLoadingInfo &info);
    // The engine turned the answer to a request of the page into a download, which it does not
    // save.
    void answerNotShown(const QUrl &url);
    void startLoading();
    void endLoading();
    // The view tells the load's end itself; the engine's own word on it comes later, if at all.
    void endLoadingInEnginesPlace();
    // The device's code for the engine's failure of a load.
    static int failureCode(const QWebEngineLoadingInfo &info);
    void runNextScript();
    QUrl shownUrl(const QUrl &url) const;
    QColor colorUnder() const;
    void fillClearPage();

    QWebEngineView *m_engineView;
    WebViewPage *m_page;
    WebPageTouch *m_touch;
    ShouldStartLoad m_shouldStartLoad;
    QQueue<Script> m_scripts;
    bool m_scriptRunning = false;
    bool m_going = false;
    bool m_loading = false;
    // The engine tells a load the view ended itself once more as it stops.
    bool m_endedByView = false;
    // Something of the load's document came, as the engine's progress tells.
    bool m_documentCame = false;
    // Where the load's document is asked for, its redirects followed.
    QUrl m_documentUrl;
    int m_progress = 0;
    QString m_lastLoadEvent;
    bool m_clearPage = false;
    QUrl m_stringBaseURL;
    QUrl m_refusedUrl;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::WebView::Error)
