#include "platform/ui/WebLoadTimeOut.h"

#include "platform/ui/WebViewPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineScript>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
double &timeOutSeconds()
{
    static double seconds = 60;
    return seconds;
}

qint64 timeOutMilliseconds()
{
    return std::max<qint64>(1, std::llround(timeOutSeconds() * 1000));
}

// Runs in the client's own world, which the page's scripts can neither see nor change. The
// parser's additions stand for the document's bytes while it arrives; the navigation's
// responseEnd is its last byte; each part's end is in its resource entry, which a page that
// clears its timings does not take from an observer. The page's own exchanges are no part.
// While the document is parsed, the parser waits on the last script it met when that script is
// a file not yet come; until the parse is over it waits on the deferred scripts; the first
// paint waits on every style sheet still coming.
const char *const watcherSource = R"JS((function(){
var created = performance.now(), parsed = created, partEnd = -1, contentLoaded = false, ended = new Set();
new MutationObserver(function(){ if (document.readyState === 'loading') parsed = performance.now(); })
  .observe(document, {childList: true, subtree: true, characterData: true});
document.addEventListener('DOMContentLoaded', function(){ contentLoaded = true; });
try {
  new PerformanceObserver(function(list){
    list.getEntries().forEach(function(e){
      if (/^(xmlhttprequest|fetch|beacon)$/.test(e.initiatorType)) return;
      partEnd = Math.max(partEnd, e.responseEnd, e.startTime);
      ended.add(e.name);
    });
  }).observe({type: 'resource', buffered: true});
} catch (e) {}
function scriptFile(s){
  var type = (s.type || '').toLowerCase();
  return s.src && !s.noModule && !ended.has(s.src) && (!type || type === 'module' || /^(text|application)\/(x-)?(java|ecma)script$/.test(type));
}
function waitingOn(){
  var parts = [], forEach = Array.prototype.forEach;
  if (document.readyState === 'loading') {
    var last = document.scripts[document.scripts.length - 1];
    if (last && scriptFile(last) && !last.async && !last.defer && last.type !== 'module') parts.push(last.src);
  } else if (!contentLoaded) {
    forEach.call(document.scripts, function(s){ if (scriptFile(s) && !s.async) parts.push(s.src); });
  }
  forEach.call(document.querySelectorAll('link[rel~=stylesheet i][href]'), function(l){
    if (!l.sheet && !l.disabled && !ended.has(l.href) && (!l.media || matchMedia(l.media).matches)) parts.push(l.href);
  });
  return parts;
}
function edited(){
  return Array.prototype.some.call(document.querySelectorAll('input,textarea,select'), function(e){
    if (e.tagName === 'SELECT') {
      if (e.multiple) return Array.prototype.some.call(e.options, function(o){ return o.selected !== o.defaultSelected; });
      var given = 0;
      Array.prototype.forEach.call(e.options, function(o, i){ if (o.defaultSelected) given = i; });
      return e.options.length > 0 && e.selectedIndex !== given;
    }
    if (e.type === 'checkbox' || e.type === 'radio') return e.checked !== e.defaultChecked;
    if (e.type === 'file') return !!(e.files && e.files.length);
    return e.value !== e.defaultValue;
  });
}
window.loadArrivals = function(){
  var now = performance.now();
  var navigation = performance.getEntriesByType('navigation')[0];
  var documentEnd = navigation && navigation.responseEnd > 0 ? navigation.responseEnd : 0;
  var waiting = waitingOn();
  return JSON.stringify({sinceCreated: now - created,
                         documentCame: documentEnd > 0 || document.readyState !== 'loading',
                         sinceDocumentArrival: now - Math.max(parsed, documentEnd),
                         sincePartArrival: partEnd < 0 ? null : now - partEnd,
                         holdsDocument: document.readyState !== 'loading' && contentLoaded && waiting.length === 0,
                         waitingOn: waiting, edited: edited()});
};
})();)JS";

const char *const querySource = "typeof loadArrivals === 'function' ? loadArrivals() : ''";
} // namespace

WebLoadTimeOut::WebLoadTimeOut(Question ask, Ended ended, RendererRunning rendererRunning, QObject *parent)
    : QObject(parent)
    , m_ask(std::move(ask))
    , m_ended(std::move(ended))
    , m_rendererRunning(std::move(rendererRunning))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &WebLoadTimeOut::expired);
}

QWebEngineScript WebLoadTimeOut::watcher()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("loadArrivals"));
    script.setSourceCode(QString::fromLatin1(watcherSource));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // Only the main frame is asked; a frame is one of its parts.
    script.setRunsOnSubFrames(false);
    return script;
}

double WebLoadTimeOut::seconds()
{
    return timeOutSeconds();
}

void WebLoadTimeOut::setSeconds(double seconds)
{
    timeOutSeconds() = seconds;
}

std::optional<WebLoadTimeOut::PageArrivals> WebLoadTimeOut::PageArrivals::fromAnswer(const QVariant &answer)
{
    const QJsonObject values = QJsonDocument::fromJson(answer.toString().toUtf8()).object();
    const auto field = [&](const char *name) { return values.value(QLatin1String(name)); };
    if (!field("sinceCreated").isDouble() || !field("documentCame").isBool() || !field("sinceDocumentArrival").isDouble())
        return std::nullopt;
    PageArrivals page;
    page.sinceCreated = std::llround(field("sinceCreated").toDouble());
    page.documentCame = field("documentCame").toBool();
    page.sinceDocumentArrival = std::llround(field("sinceDocumentArrival").toDouble());
    if (field("sincePartArrival").isDouble())
        page.sincePartArrival = std::llround(field("sincePartArrival").toDouble());
    page.holdsDocument = field("holdsDocument").toBool();
    for (const QJsonValue &part : field("waitingOn").toArray()) {
        const QUrl url(part.toString());
        if (url.isValid() && !url.isRelative())
            page.waitingOn.append(url);
    }
    page.edited = field("edited").toBool();
    return page;
}

void WebLoadTimeOut::start(bool ownDocument)
{
    ++m_load;
    m_asking = false;
    m_ownDocument = ownDocument;
    m_committed = false;
    m_waitedForRenderer = false;
    m_partStarts.clear();
    m_loadStart = m_documentArrival = m_partArrival = m_clock.elapsed();
    arm(timeOutMilliseconds());
}

void WebLoadTimeOut::stop()
{
    ++m_load;
    m_asking = false;
    m_timer.stop();
}

void WebLoadTimeOut::documentArrived()
{
    m_documentArrival = m_clock.elapsed();
}

void WebLoadTimeOut::progressed()
{
    m_committed = true;
    documentArrived();
}

void WebLoadTimeOut::partStarted(const QUrl &part)
{
    // Parts are asked for only by a document that has come.
    m_committed = true;
    m_partArrival = m_clock.elapsed();
    m_partStarts.insert(WebViewPage::partKey(part), m_partArrival);
}

qint64 WebLoadTimeOut::millisecondsSinceArrival() const
{
    return m_clock.elapsed() - std::max(m_documentArrival, m_partArrival);
}

qint64 WebLoadTimeOut::partStart(const QUrl &part) const
{
    return m_partStarts.value(WebViewPage::partKey(part), m_loadStart);
}

void WebLoadTimeOut::arm(qint64 milliseconds)
{
    m_timer.start(int(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max())));
}

void WebLoadTimeOut::expired()
{
    // What the view was told of the document is enough to wait on.
    const qint64 left = m_documentArrival + timeOutMilliseconds() - m_clock.elapsed();
    if (left > 0) {
        arm(left);
        return;
    }
    if (!m_committed) {
        // A page string has come whole: only a slow engine keeps such a page.
        if (m_ownDocument) {
            arm(timeOutMilliseconds());
            return;
        }
        // Without its renderer the engine cannot show a document that came: a cold engine is
        // given one time-out more, never longer, as a renderer that never starts would keep a
        // page never answered loading for ever.
        if (!m_waitedForRenderer && !m_rendererRunning()) {
            m_waitedForRenderer = true;
            arm(timeOutMilliseconds());
            return;
        }
        // No document of this load to ask: what the page would answer is an older one's.
        end({Ending::DocumentTimedOut, {}, false});
        return;
    }
    // A page slow to answer is a busy renderer, not a silent server: it is asked again until
    // it answers.
    arm(timeOutMilliseconds());
    ask();
}

void WebLoadTimeOut::ask()
{
    m_asking = true;
    const QPointer<WebLoadTimeOut> self(this);
    m_ask(QString::fromLatin1(querySource), [self, load = m_load](const QVariant &answer) {
        if (!self || load != self->m_load || !self->m_asking)
            return;
        self->m_asking = false;
        self->decide(PageArrivals::fromAnswer(answer));
    });
}

void WebLoadTimeOut::decide(const std::optional<PageArrivals> &page)
{
    const qint64 now = m_clock.elapsed();
    // A page without the watcher (the engine's own viewer) cannot tell more than its commit.
    if (!page) {
        end({Ending::PartsStill, {}, false});
        return;
    }
    // A document made before the load began is the one the load is replacing.
    if (page->sinceCreated >= now - m_loadStart) {
        if (m_ownDocument)
            arm(timeOutMilliseconds());
        else
            end({Ending::DocumentTimedOut, {}, false});
        return;
    }
    const qint64 documentArrival = std::max(m_documentArrival, now - page->sinceDocumentArrival);
    if (!page->documentCame) {
        const qint64 left = documentArrival + timeOutMilliseconds() - now;
        if (left > 0)
            arm(left);
        else
            end({Ending::DocumentTimedOut, {}, false});
        return;
    }
    if (!page->holdsDocument) {
        decidePartsHoldingThePage(*page);
        return;
    }
    qint64 last = std::max(documentArrival, m_partArrival);
    if (page->sincePartArrival)
        last = std::max(last, now - *page->sincePartArrival);
    const qint64 left = last + timeOutMilliseconds() - now;
    if (left > 0)
        arm(left);
    else
        end({Ending::PartsStill, {}, false});
}

void WebLoadTimeOut::decidePartsHoldingThePage(const PageArrivals &page)
{
    // Nothing the page waits on: its renderer is behind the network, which is no silent server.
    if (page.waitingOn.isEmpty()) {
        arm(timeOutMilliseconds());
        return;
    }
    qint64 lastStart = 0;
    for (const QUrl &part : page.waitingOn)
        lastStart = std::max(lastStart, partStart(part));
    const qint64 left = lastStart + timeOutMilliseconds() - m_clock.elapsed();
    if (left > 0)
        arm(left);
    else
        end({Ending::PartsHoldThePage, page.waitingOn, page.edited});
}

void WebLoadTimeOut::end(const Ending &ending)
{
    stop();
    m_ended(ending);
}

} // namespace platform
