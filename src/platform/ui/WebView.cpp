#include "platform/ui/WebView.h"

#include "platform/net/HttpRequest.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebPageTouch.h"
#include "platform/ui/WebViewPage.h"
#include "platform/ui/WebViewProfile.h"
#include "platform/ui/WebViewSchemeHandler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include <cmath>

namespace platform {

namespace {
// The web engine carries setContent() data in a data URL, which may not pass 2 MB once encoded.
constexpr qsizetype dataUrlLimit = 2 * 1024 * 1024;
constexpr qsizetype dataUrlOverhead = 64;

WebView::FileChooser &fileChooser()
{
    static WebView::FileChooser chooser;
    return chooser;
}

bool fitsDataUrl(const QByteArray &html)
{
    return (html.size() + 2) / 3 * 4 + dataUrlOverhead < dataUrlLimit;
}

WebView::NavigationType navigationType(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebView::NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebView::NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebView::NavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebView::NavigationType::Reload;
    default:
        return WebView::NavigationType::Other;
    }
}

// The web engine's network error codes, by the device's names for them.
int deviceErrorCode(int engineCode)
{
    switch (-std::abs(engineCode)) {
    case -3: // aborted
        return WebView::errorCancelled;
    case -6: // file not found
        return WebView::errorFileDoesNotExist;
    case -7: // timed out
    case -118: // connection timed out
        return WebView::errorTimedOut;
    case -100: // connection closed
    case -101: // connection reset
    case -103: // connection aborted
    case -324: // empty response
        return WebView::errorNetworkConnectionLost;
    case -102: // connection refused
    case -104: // connection failed
    case -109: // address unreachable
        return WebView::errorCannotConnectToHost;
    case -105: // name not resolved
    case -137: // name resolution failed
        return WebView::errorCannotFindHost;
    case -106: // internet disconnected
        return WebView::errorNotConnectedToInternet;
    case -300: // invalid URL
    case -301: // disallowed scheme
    case -302: // unknown scheme
        return WebView::errorUnsupportedURL;
    default:
        return WebView::errorUnknown;
    }
}

QWebEnginePage::WebAction engineAction(EditMenu::Item item)
{
    switch (item) {
    case EditMenu::Item::Undo:
        return QWebEnginePage::Undo;
    case EditMenu::Item::Redo:
        return QWebEnginePage::Redo;
    case EditMenu::Item::Cut:
        return QWebEnginePage::Cut;
    case EditMenu::Item::Copy:
        return QWebEnginePage::Copy;
    case EditMenu::Item::Paste:
        return QWebEnginePage::Paste;
    case EditMenu::Item::SelectAll:
        return QWebEnginePage::SelectAll;
    case EditMenu::Item::Delete:
        break;
    }
    return QWebEnginePage::NoWebAction;
}

// The source colour laid over the destination.
QColor over(const QColor &source, const QColor &destination)
{
    const double alpha = source.alphaF() + destination.alphaF() * (1 - source.alphaF());
    if (alpha <= 0)
        return Qt::transparent;
    const auto channel = [&](double a, double b) { return (a * source.alphaF() + b * destination.alphaF() * (1 - source.alphaF())) / alpha; };
    return QColor::fromRgbF(float(channel(source.redF(), destination.redF())), float(channel(source.greenF(), destination.greenF())),
                            float(channel(source.blueF(), destination.blueF())), float(alpha));
}

// The colour a view fills itself with: its layer's, or its palette's when it fills itself.
QColor filledColor(const QWidget *view)
{
    if (const Layer *layer = Layer::existing(view))
        return layer->backgroundColor();
    if (view->autoFillBackground() || view->isWindow())
        return view->palette().color(QPalette::Window);
    return Qt::transparent;
}

WebView::Error frameLoadInterrupted()
{
    return WebView::Error{WebView::errorFrameLoadInterrupted, QStringLiteral("Frame load interrupted")};
}

QString resultText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 16);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return QString();
    }
}
} // namespace

WebView::WebView(QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_engineView(new QWebEngineView(this))
    , m_page(new WebViewPage(
          WebViewProfile::shared().profile(),
          [this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
              return navigationRequested(url, type, isMainFrame);
          },
          [this](QWebEnginePage::FileSelectionMode mode, const QStringList &acceptedMimeTypes) {
              // A folder or a file to save is nothing the device's picker offers.
              if (mode != QWebEnginePage::FileSelectOpen && mode != QWebEnginePage::FileSelectOpenMultiple)
                  return QStringList();
              return filesChosen(FileRequest{acceptedMimeTypes, mode == QWebEnginePage::FileSelectOpenMultiple});
          },
          m_engineView))
    , m_touch(new WebPageTouch(this))
{
    m_engineView->setPage(m_page);
    m_engineView->setGeometry(rect());
    // Under a held finger the device's web view offers the edit menu of a field that takes
    // typing, and nothing of the engine's own.
    m_engineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_engineView, &QWidget::customContextMenuRequested, this, &WebView::showEditMenu);
    // The engine makes the view that takes the input once the page has one, and may replace it.
    m_engineView->installEventFilter(this);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::loadingChanged);
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        m_progress = progress;
        // The engine moves to the end as it tells a load's end, whatever came.
        if (progress > 0 && progress < 100)
            m_documentCame = true;
    });
    connect(m_page, &WebViewPage::answerNotShown, this, &WebView::answerNotShown);
}

QString WebView::loadState() const
{
    const QString loading = m_loading ? QStringLiteral("loading") : QStringLiteral("not loading");
    const qint64 renderer = m_page->renderProcessPid();
    return QStringLiteral("%1, progress %2%, last load event: %3, %4, %5 of its scripts unanswered")
        .arg(loading)
        .arg(m_progress)
        .arg(m_lastLoadEvent.isEmpty() ? QStringLiteral("none") : m_lastLoadEvent)
        .arg(renderer ? QStringLiteral("renderer %1").arg(renderer) : QStringLiteral("no renderer"))
        .arg(m_scripts.size() + (m_scriptRunning ? 1 : 0));
}

void WebView::setTimeOutSeconds(double seconds)
{
    EngineNetworkLayer::shared().setTimeOutSeconds(seconds);
}

double WebView::timeOutSeconds()
{
    return EngineNetworkLayer::shared().timeOutSeconds();
}

void WebView::startLoading()
{
    m_loading = true;
    m_endedByView = false;
    m_documentCame = false;
}

void WebView::endLoading()
{
    m_loading = false;
}

void WebView::endLoadingInEnginesPlace()
{
    endLoading();
    m_endedByView = true;
}

void WebView::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

QStringList WebView::filesChosen(const FileRequest &request)
{
    if (!fileChooser())
        return {};
    QEventLoop waiting;
    auto files = std::make_shared<std::optional<QStringList>>();
    const QPointer<QEventLoop> loop = &waiting;
    fileChooser()(this, request, [files, loop](const QStringList &chosen) {
        if (files->has_value())
            return;
        *files = chosen;
        if (loop)
            loop->quit();
    });
    if (!files->has_value())
        waiting.exec();
    return files->value_or(QStringList());
}

WebView::WebView(const QRectF &frame, QWidget *parent)
    : WebView(parent)
{
    setFrame(frame);
}

WebView::~WebView()
{
    // The engine answers the scripts under way as their page goes. On the device an evaluation
    // has ended before the view can go, so no answer reaches a caller, nor ends a load, now.
    m_going = true;
    WebViewProfile::shared().schemeHandler()->forget(this);
    m_scripts.clear();
    delete m_engineView;
}

bool WebView::event(QEvent *event)
{
    // What lies under the view changes with its parent, and ancestors are often coloured after
    // the view was made: it is looked at again whenever the view comes on screen.
    // The type is asked first: the engine view made in the constructor sends events before the
    // members below it are set.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && m_clearPage)
        fillClearPage();
    return ViewBase<QWidget>::event(event);
}

bool WebView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_engineView && event->type() == QEvent::ChildPolished && m_engineView->focusProxy()) {
        QWidget *page = m_engineView->focusProxy();
        m_touch->follow(page);
        // After the touch's filter, so that this one sees the press first.
        page->removeEventFilter(this);
        page->installEventFilter(this);
    } else if (watched == pageWidget()
               && (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        // A page coming on screen takes the place it has now, not the one the engine learnt
        // before it was hidden. A press or a key may open a pop-up: the place is told once more
        // for a move no slide reports (a pager's turn); the engine sends nothing when it knows
        // the place already.
        tellEngineWherePageIs();
    }
    return ViewBase<QWidget>::eventFilter(watched, event);
}

void WebView::showEditMenu(const QPoint &at)
{
    const QWebEngineContextMenuRequest *request = m_engineView->lastContextMenuRequest();
    if (!request || !request->isContentEditable())
        return;
    using Item = EditMenu::Item;
    const QWebEngineContextMenuRequest::EditFlags flags = request->editFlags();
    const std::pair<QWebEngineContextMenuRequest::EditFlag, Item> applying[] = {
        {QWebEngineContextMenuRequest::CanUndo, Item::Undo},     {QWebEngineContextMenuRequest::CanRedo, Item::Redo},
        {QWebEngineContextMenuRequest::CanCut, Item::Cut},       {QWebEngineContextMenuRequest::CanCopy, Item::Copy},
        {QWebEngineContextMenuRequest::CanPaste, Item::Paste},   {QWebEngineContextMenuRequest::CanDelete, Item::Delete},
        {QWebEngineContextMenuRequest::CanSelectAll, Item::SelectAll},
    };
    QList<Item> enabled;
    for (const auto &[flag, item] : applying) {
        if (flags.testFlag(flag))
            enabled.append(item);
    }
    EditMenu::popUp(EditMenu::forEditableText(this, enabled, [this](Item item) { edit(item); }), this, m_engineView->mapToGlobal(at));
}

void WebView::edit(EditMenu::Item item)
{
    // The engine edits its focused field, with the page's own handlers and limits, as a key or
    // its own menu would. It has no action to delete: its key deletes what is selected.
    if (item == EditMenu::Item::Delete) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(pageWidget(), &key);
        }
    } else {
        m_page->triggerAction(engineAction(item));
    }
}

void WebView::tellPagesWhereTheyAre(QWidget *moved)
{
    for (WebView *view : moved->findChildren<WebView *>())
        view->tellEngineWherePageIs();
}

void WebView::tellEngineWherePageIs()
{
    // A page whose ancestors moved would open its pop-ups (a select's list) where the engine
    // last saw it. A resize of the same size makes the engine look where the page lies.
    QWidget *page = m_engineView->focusProxy();
    if (!page)
        return;
    QResizeEvent sameSize(page->size(), page->size());
    QCoreApplication::sendEvent(page, &sameSize);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    ViewBase<QWidget>::resizeEvent(event);
    m_engineView->setGeometry(rect());
}

QWidget *WebView::pageWidget() const
{
    return m_engineView->focusProxy() ? m_engineView->focusProxy() : m_engineView;
}

void WebView::loadHTMLString(const QString &string, const QUrl &baseURL)
{
    m_stringBaseURL = baseURL;
    const QByteArray data = string.toUtf8();
    const QByteArray type = QByteArrayLiteral("text/html;charset=UTF-8");
    if (!baseURL.isEmpty() && fitsDataUrl(data)) {
        m_page->setContent(data, QString::fromLatin1(type), baseURL);
        return;
    }
    // Too large for the engine's data URL, or without a base: served from the web views' own
    // origin. A base address then comes in as the page's base element.
    QByteArray served = data;
    if (!baseURL.isEmpty())
        served.prepend("<base href=\"" + baseURL.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() + "\">");
    m_page->load(WebViewProfile::shared().schemeHandler()->addPage(this, served, baseURL, type));
}

void WebView::loadRequest(const QUrl &url, CachePolicy policy)
{
    QWebEngineHttpRequest request(url);
    if (policy == CachePolicy::ReloadIgnoringLocalCacheData) {
        // The engine's cache passes a request that asks for no cached copy on to the server, as
        // a reload that ignores the cache does; the engine's cache settings hold only for a
        // network context made after them.
        request.setHeader("Cache-Control", "no-cache");
        request.setHeader("Pragma", "no-cache");
    }
    m_page->load(request);
}

void WebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading()
{
    const bool wasLoading = m_loading;
    if (wasLoading)
        endLoadingInEnginesPlace();
    m_page->triggerAction(QWebEnginePage::Stop);
    if (wasLoading)
        emit didFailLoad(Error{errorCancelled, QStringLiteral("cancelled")});
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void WebView::goBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

QUrl WebView::url() const
{
    return shownUrl(m_page->url());
}

QUrl WebView::shownUrl(const QUrl &url) const
{
    if (url.scheme() == QLatin1String(WebViewSchemeHandler::scheme()))
        return WebViewProfile::shared().schemeHandler()->shownUrl(url);
    if (url.scheme() == QLatin1String("data"))
        return m_stringBaseURL;
    return url;
}

void WebView::setBackgroundColor(const QColor &color)
{
    ViewBase<QWidget>::setBackgroundColor(color);
    m_clearPage = color.alpha() < 255;
    if (m_clearPage)
        fillClearPage();
    else
        m_page->setBackgroundColor(color);
}

QColor WebView::colorUnder() const
{
    QColor shown = backgroundColor();
    for (const QWidget *under = parentWidget(); under && shown.alpha() < 255; under = under->parentWidget())
        shown = over(shown, filledColor(under));
    // Nothing opaque under it yet: the device's window is white.
    shown = over(shown, Qt::white);
    shown.setAlpha(255);
    return shown;
}

void WebView::fillClearPage()
{
    const QColor color = colorUnder();
    if (m_page->backgroundColor() != color)
        m_page->setBackgroundColor(color);
}

bool WebView::navigationRequested(const QUrl &url, int type, bool isMainFrame)
{
    const auto engineType = static_cast<QWebEnginePage::NavigationType>(type);
    // The engine names a page's own script sending it on a redirect too: with no load under way,
    // it is a new document.
    const bool newDocument = isMainFrame && (engineType != QWebEnginePage::NavigationTypeRedirect || !m_loading);
    if (m_shouldStartLoad && !m_shouldStartLoad(shownUrl(url), navigationType(engineType))) {
        // On the device a refused load neither starts nor fails; the engine reports its end.
        if (isMainFrame)
            m_refusedUrl = url;
        return false;
    }
    if (!isMainFrame)
        return true;
    m_documentUrl = url;
    if (!newDocument)
        return true;
    // A newer load, which ends whatever the view was loading. The engine drops a load that a
    // newer one replaces without a word, and starts the newer one silently; the device tells
    // both.
    if (m_loading) {
        startLoading();
        emit didFailLoad(Error{errorCancelled, QStringLiteral("cancelled")});
        emit didStartLoad();
    } else if (m_endedByView) {
        // The engine tells neither the start of a load that follows one the view ended itself
        // while the engine still had it, nor any end but the last: the view tells this one.
        startLoading();
        emit didStartLoad();
    }
    return true;
}

void WebView::loadingChanged(const QWebEngineLoadingInfo &info)
{
    static const char *const statusNames[] = {"started", "stopped", "succeeded", "failed"};
    m_lastLoadEvent = QStringLiteral("%1 %2%3")
                          .arg(QLatin1String(statusNames[info.status()]), HttpRequest::loggedAddress(info.url()),
                               info.errorCode() ? QStringLiteral(" (error %1)").arg(info.errorCode()) : QString());
    // A refused load starts and stops, and is told neither way.
    if (!m_refusedUrl.isEmpty() && info.url() == m_refusedUrl && info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            m_refusedUrl.clear();
        return;
    }
    // A load the view ended itself was told then; the engine's word on it comes after, and is
    // a stop, or a success or failure that crossed the view's end.
    if (m_endedByView && !m_loading && info.status() != QWebEngineLoadingInfo::LoadStartedStatus) {
        m_endedByView = false;
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (m_loading)
            break;
        startLoading();
        emit didStartLoad();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        endLoading();
        emit didFinishLoad();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (m_loading) {
            // Unasked, the engine gives up a document only when it cannot show its answer (one
            // to save, or one without content): the device's frame load is interrupted then.
            const bool interrupted = !m_documentCame;
            endLoading();
            emit didFailLoad(interrupted ? frameLoadInterrupted() : Error{errorCancelled, info.errorString()});
        }
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        endLoading();
        // An error status of the server still shows its page, as on the device.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            emit didFinishLoad();
        else
            emit didFailLoad(Error{failureCode(info), info.errorString()});
        break;
    }
}

int WebView::failureCode(const QWebEngineLoadingInfo &info)
{
    // Where the network layer broke the engine's connection, the engine knows only that; what
    // the layer met is the load's failure.
    const int engineCode = -std::abs(info.errorCode());
    return deviceErrorCode(EngineNetworkLayer::shared().failureBehind(info.url(), engineCode).value_or(engineCode));
}

void WebView::answerNotShown(const QUrl &url)
{
    // A download the page asks for itself ends no load. The engine tells this after its own word
    // on the load, which then came as an interruption, unless it still loads a finished page's
    // parts: then it tells nothing of the load.
    if (!m_loading || EngineNetworkLayer::key(url) != EngineNetworkLayer::key(m_documentUrl))
        return;
    endLoadingInEnginesPlace();
    emit didFailLoad(frameLoadInterrupted());
}

void WebView::stringByEvaluatingJavaScriptFromString(const QString &script, ScriptResult result)
{
    m_scripts.enqueue(Script{script, std::move(result)});
    if (!m_scriptRunning)
        runNextScript();
}

void WebView::runNextScript()
{
    if (m_scripts.isEmpty()) {
        m_scriptRunning = false;
        return;
    }
    m_scriptRunning = true;
    const Script next = m_scripts.dequeue();
    QPointer<WebView> self(this);
    m_page->runJavaScript(next.source, [self, next](const QVariant &value) {
        if (!self || self->m_going)
            return;
        if (next.result)
            next.result(resultText(value));
        if (self)
            self->runNextScript();
    });
}

} // namespace platform
