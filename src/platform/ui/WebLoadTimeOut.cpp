#include "platform/ui/WebLoadTimeOut.h"

#include "platform/core/ProcessorWait.h"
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
// clears its timings does not take from an observer, or in its element's load or error (a
// request that failed has no entry). The page's own exchanges are no part. While the document
// arrives, a beat every tenth of a second that comes late tells that the page's thread could not
// run: bytes that came then are not parsed yet, so that time is no silence (a hidden page's beats
// come late anyway, and tell nothing). The parts the parse adds (and what a script adds while it
// runs) are the ones the document's markup names. While the document is parsed, the parser waits
// on the last script it met when that script is a file not yet come; until the parse is over it
// waits on the deferred scripts; the first paint waits on every style sheet still coming.
const char *const watcherSource = R"JS((function(){
var created = performance.now(), parsed = created, partEnd = -1, contentLoaded = false;
var timed = new Map(), elementEnds = new Map();
var stalled = 0, beat = created, beatEvery = 100, slack = 150;
function lateness(now){ return document.visibilityState === 'visible' ? Math.max(0, now - beat - beatEvery - slack) : 0; }
function heartbeat(){
  var now = performance.now();
  stalled += lateness(now);
  beat = now;
  if (document.readyState === 'loading') setTimeout(heartbeat, beatEvery);
}
setTimeout(heartbeat, beatEvery);
function part(name){ return typeof name === 'string' && /^(?!data:|blob:|about:|javascript:)[a-z][a-z0-9+.-]*:/i.test(name); }
var named = new Set(), parseEnded = false;
function partsOf(e){
  switch (e.tagName) {
  case 'IMG': case 'SCRIPT': case 'IFRAME': case 'FRAME': case 'EMBED': case 'SOURCE': case 'AUDIO': return [e.src];
  case 'VIDEO': return [e.src, e.poster];
  case 'INPUT': return e.type === 'image' ? [e.src] : [];
  case 'LINK': return /(^|\s)(stylesheet|preload|modulepreload|icon)(\s|$)/i.test(e.rel) ? [e.href] : [];
  case 'OBJECT': return [e.data];
  }
  return [];
}
function nameParts(records){
  records.forEach(function(r){
    r.addedNodes.forEach(function(node){
      if (node.nodeType !== 1) return;
      [node].concat(Array.prototype.slice.call(node.querySelectorAll('img,script,link,iframe,frame,embed,object,video,audio,source,input'))).forEach(function(e){
        partsOf(e).forEach(function(name){ if (part(name)) named.add(name); });
      });
    });
  });
}
var parser = new MutationObserver(function(records){
  if (parseEnded) return;
  nameParts(records);
  if (document.readyState !== 'loading') return;
  parsed = beat = performance.now();
  stalled = 0;
});
parser.observe(document, {childList: true, subtree: true, characterData: true});
document.addEventListener('readystatechange', function(){
  if (parseEnded || document.readyState === 'loading') return;
  nameParts(parser.takeRecords());
  parseEnded = true;
});
document.addEventListener('DOMContentLoaded', function(){ contentLoaded = true; });
function count(map, name){ map.set(name, (map.get(name) || 0) + 1); }
try {
  new PerformanceObserver(function(list){
    list.getEntries().forEach(function(e){
      if (/^(xmlhttprequest|fetch|beacon)$/.test(e.initiatorType) || !part(e.name)) return;
      partEnd = Math.max(partEnd, e.responseEnd, e.startTime);
      count(timed, e.name);
    });
  }).observe({type: 'resource', buffered: true});
} catch (e) {}
function elementEnded(e){
  var t = e.target, name = t && t.nodeType === 1 ? t.currentSrc || t.src || t.href : null;
  if (!part(name)) return;
  count(elementEnds, name);
  if (e.type === 'error') partEnd = Math.max(partEnd, performance.now());
}
document.addEventListener('load', elementEnded, true);
document.addEventListener('error', elementEnded, true);
function hasEnded(name){ return timed.has(name) || elementEnds.has(name); }
function ends(){
  var all = {};
  timed.forEach(function(n, name){ all[name] = n; });
  elementEnds.forEach(function(n, name){ all[name] = Math.max(all[name] || 0, n); });
  return all;
}
function scriptFile(s){
  var type = (s.type || '').toLowerCase();
  return s.src && !s.noModule && !hasEnded(s.src) && (!type || type === 'module' || /^(text|application)\/(x-)?(java|ecma)script$/.test(type));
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
    if (!l.sheet && !l.disabled && !hasEnded(l.href) && (!l.media || matchMedia(l.media).matches)) parts.push(l.href);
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
  var arriving = documentEnd === 0 && document.readyState === 'loading';
  var waiting = waitingOn();
  return JSON.stringify({sinceCreated: now - created,
                         documentCame: !arriving,
                         sinceDocumentArrival: now - Math.max(parsed, documentEnd) - (arriving ? stalled + lateness(now) : 0),
                         sincePartArrival: partEnd < 0 ? null : now - partEnd,
                         holdsDocument: document.readyState !== 'loading' && contentLoaded && waiting.length === 0, parsed: parseEnded,
                         waitingOn: waiting, ended: ends(), named: Array.from(named), edited: edited()});
};
})();)JS";

// A page without the watcher, the engine's own viewer or a document whose watcher has not run
// yet, tells whether its parse is over; the view's first, empty document is older than any load.
const char *const querySource = "typeof loadArrivals === 'function' ? loadArrivals()"
                                " : JSON.stringify({watched: false, sinceCreated: location.href === 'about:blank' ? 1e12 : 0,"
                                " documentCame: document.readyState !== 'loading', sinceDocumentArrival: 0})";

constexpr qint64 askingEvery = 250;
// A client or renderer that could not run for longer than this has been starved; shorter stalls
// are any busy machine's.
constexpr qint64 stalledBeyond = 250;
} // namespace

WebLoadTimeOut::WebLoadTimeOut(Question ask, Ended ended, Renderer renderer, QObject *parent)
    : QObject(parent)
    , m_ask(std::move(ask))
    , m_ended(std::move(ended))
    , m_renderer(std::move(renderer))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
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
    page.watched = field("watched").toBool(true);
    page.sinceCreated = std::llround(field("sinceCreated").toDouble());
    page.documentCame = field("documentCame").toBool();
    page.sinceDocumentArrival = std::llround(field("sinceDocumentArrival").toDouble());
    if (field("sincePartArrival").isDouble())
        page.sincePartArrival = std::llround(field("sincePartArrival").toDouble());
    page.holdsDocument = field("holdsDocument").toBool();
    page.parsed = field("parsed").toBool();
    for (const QJsonValue &part : field("waitingOn").toArray()) {
        const QUrl url(part.toString());
        if (url.isValid() && !url.isRelative())
            page.waitingOn.append(url);
    }
    for (const QJsonValue &part : field("named").toArray()) {
        const QUrl url(part.toString());
        if (url.isValid() && !url.isRelative())
            page.named.insert(WebViewPage::partKey(url));
    }
    const QJsonObject ended = field("ended").toObject();
    for (auto it = ended.constBegin(); it != ended.constEnd(); ++it) {
        const QUrl url(it.key());
        if (url.isValid() && !url.isRelative() && it.value().isDouble())
            page.ended[WebViewPage::partKey(url)] += it.value().toInt();
    }
    page.edited = field("edited").toBool();
    return page;
}

void WebLoadTimeOut::start(bool ownDocument)
{
    m_timeOut = timeOutMilliseconds();
    m_keptClocks.clear();
    m_markupCame.reset();
    begin(ownDocument);
}

void WebLoadTimeOut::startAgain(bool ownDocument, const QList<QUrl> &refused)
{
    // The first document of the load is when the device asked for every part its markup names.
    if (!m_markupCame && m_documentCame)
        m_markupCame = m_documentCame;
    for (const QUrl &part : refused)
        m_loading.remove(WebViewPage::partKey(part));
    for (auto it = m_loading.cbegin(); it != m_loading.cend(); ++it) {
        const auto kept = m_keptClocks.constFind(it.key());
        m_keptClocks.insert(it.key(), kept == m_keptClocks.cend() ? it.value() : std::min(*kept, it.value()));
    }
    begin(ownDocument);
}

void WebLoadTimeOut::begin(bool ownDocument)
{
    ++m_load;
    m_asking = false;
    m_ownDocument = ownDocument;
    m_committed = false;
    m_waitedForRenderer = false;
    m_parts.clear();
    m_loading.clear();
    m_documentCame.reset();
    m_parsed = false;
    m_loadStart = m_documentArrival = m_partArrival = m_clock.elapsed();
    m_stallWaitedAfter = -1;
    m_clientWaited = ProcessorWait::ofCallingThread();
    m_rendererPid = m_renderer();
    m_rendererWaited = ProcessorWait::ofProcess(m_rendererPid);
    wake(m_timeOut);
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

void WebLoadTimeOut::partStarted(const QUrl &part, bool mayHoldThePage)
{
    // Parts are asked for only by a document that has come.
    m_committed = true;
    m_partArrival = m_clock.elapsed();
    const QString key = WebViewPage::partKey(part);
    Part &started = m_parts[key];
    started.url = part;
    started.mayHoldThePage = mayHoldThePage;
    ++started.started;
    const auto kept = m_keptClocks.constFind(key);
    started.clock = kept == m_keptClocks.cend() ? m_partArrival : *kept;
    m_keptClocks.remove(key);
    // It may be one the markup names, overdue since long: the page is asked soon.
    if (m_markupCame && !m_parsed && m_timer.isActive())
        wake(m_dueAt - m_partArrival);
}

qint64 WebLoadTimeOut::millisecondsSinceArrival() const
{
    return m_clock.elapsed() - std::max(m_documentArrival, m_partArrival);
}

qint64 WebLoadTimeOut::partClock(const QUrl &part) const
{
    const QString key = WebViewPage::partKey(part);
    const auto started = m_parts.constFind(key);
    if (started != m_parts.cend())
        return started->clock;
    return m_keptClocks.value(key, m_loadStart);
}

void WebLoadTimeOut::arm(qint64 milliseconds)
{
    const qint64 clamped = std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max());
    m_dueAt = m_clock.elapsed() + clamped;
    m_timer.start(int(clamped));
}

void WebLoadTimeOut::wake(qint64 milliseconds)
{
    // Once a part has run out of time, the moment the page holds its document finishes the load:
    // the page is asked often until then.
    const qint64 now = m_clock.elapsed();
    qint64 next = milliseconds;
    const auto runsOutAt = [&](qint64 clock) {
        const qint64 left = clock + m_timeOut - now;
        next = std::min(next, left > 0 ? left : askingEvery);
    };
    for (const QHash<QString, qint64> *clocks : {&m_loading, &m_keptClocks}) {
        for (const qint64 clock : *clocks)
            runsOutAt(clock);
    }
    // Until the parse of a page fetched again is over, a part it asked for may be one its markup
    // names, which counts from the first document.
    if (m_markupCame && !m_parsed && !m_parts.isEmpty())
        runsOutAt(*m_markupCame);
    arm(next);
}

qint64 WebLoadTimeOut::waitedForProcessor()
{
    const qint64 pid = m_renderer();
    // A renderer started since the load began has waited only for it.
    if (pid != m_rendererPid) {
        m_rendererPid = pid;
        m_rendererWaited = 0;
    }
    const qint64 waited = std::max(ProcessorWait::ofCallingThread() - m_clientWaited, ProcessorWait::ofProcess(pid) - m_rendererWaited);
    return waited > stalledBeyond ? std::min(waited, m_clock.elapsed() - m_loadStart) : 0;
}

bool WebLoadTimeOut::allPartsSilent() const
{
    const qint64 now = m_clock.elapsed();
    return std::all_of(m_loading.cbegin(), m_loading.cend(), [&](qint64 clock) { return now - clock >= m_timeOut; });
}

void WebLoadTimeOut::expired()
{
    const qint64 now = m_clock.elapsed();
    m_lateBy = now - m_dueAt;
    if (!m_committed) {
        // What the view was told of the document is enough to wait on.
        const qint64 left = m_documentArrival + m_timeOut + waitedForProcessor() - now;
        if (left > 0) {
            wake(left);
            return;
        }
        // A page string has come whole: only a slow engine keeps such a page.
        if (m_ownDocument) {
            arm(m_timeOut);
            return;
        }
        // Without its renderer the engine cannot show a document that came: a cold engine is
        // given one time-out more, never longer, as a renderer that never starts would keep a
        // page never answered loading for ever.
        if (!m_waitedForRenderer && m_renderer() == 0) {
            m_waitedForRenderer = true;
            arm(m_timeOut);
            return;
        }
        // No document of this load to ask: what the page would answer is an older one's.
        end({Ending::DocumentTimedOut, {}, false});
        return;
    }
    // A page slow to answer is a busy renderer, not a silent server; it is asked again once a
    // time-out has passed without its answer, as a question may go with a document replaced.
    if (m_asking && now - m_askedAt < m_timeOut) {
        arm(m_askedAt + m_timeOut - now);
        return;
    }
    ask();
}

void WebLoadTimeOut::ask()
{
    m_asking = true;
    m_askedAt = m_clock.elapsed();
    arm(m_timeOut);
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
    // No answer to go by: the page is asked again.
    if (!page) {
        arm(m_timeOut);
        return;
    }
    // A document made before the load began is the one the load is replacing: this load's has
    // not come yet.
    if (page->sinceCreated >= now - m_loadStart) {
        waitForDocument(m_documentArrival);
        return;
    }
    // The engine's own viewer tells no more than its parse; a document whose watcher has not run
    // yet is asked again soon.
    if (!page->watched) {
        if (page->documentCame)
            end({Ending::PartsStill, {}, false});
        else
            arm(askingEvery);
        return;
    }
    // The engine asks for the parts of a document fetched again only as its parse gets there,
    // and holds a picture back while the head waits on a script and a style: the device asked for
    // each that the markup names as the first document came.
    if (m_markupCame) {
        for (auto it = m_parts.begin(); it != m_parts.end(); ++it) {
            if (page->named.contains(it.key()))
                it->clock = std::min(it->clock, *m_markupCame);
        }
    }
    m_parsed = page->parsed;
    m_loading.clear();
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
        if (it->started > page->ended.value(it.key()))
            m_loading.insert(it.key(), it->clock);
    }
    const qint64 documentArrival = std::max(m_documentArrival, now - page->sinceDocumentArrival);
    if (!page->documentCame) {
        waitForDocument(documentArrival);
        return;
    }
    m_documentCame = documentArrival;
    if (!page->holdsDocument)
        decidePartsHoldingThePage(*page);
    else
        decideHeldPage(*page, documentArrival);
}

void WebLoadTimeOut::waitForDocument(qint64 lastArrival)
{
    const qint64 left = lastArrival + m_timeOut + waitedForProcessor() - m_clock.elapsed();
    // A page string has come whole: only the engine is behind.
    if (left > 0 || m_ownDocument) {
        wake(left > 0 ? left : m_timeOut);
        return;
    }
    // A client that could not run when the time came may not have passed on what came meanwhile:
    // the page is asked again once it has had time to, once for each arrival.
    constexpr qint64 afterStall = 1000;
    if (m_lateBy > stalledBeyond && m_stallWaitedAfter != lastArrival) {
        m_stallWaitedAfter = lastArrival;
        arm(afterStall);
        return;
    }
    end({Ending::DocumentTimedOut, {}, false});
}

void WebLoadTimeOut::decidePartsHoldingThePage(const PageArrivals &page)
{
    // Nothing the page waits on: its renderer is behind the network, which is no silent server.
    if (page.waitingOn.isEmpty()) {
        wake(m_timeOut);
        return;
    }
    qint64 waitedOnStart = 0;
    for (const QUrl &part : page.waitingOn)
        waitedOnStart = std::max(waitedOnStart, partClock(part));
    // Scripts and style sheets asked for with them run out with them, as the device's requests
    // would, and the parse would stop at each in turn: the page is fetched again once they have,
    // without any of them.
    const qint64 together = m_timeOut / 4;
    qint64 lastStart = waitedOnStart;
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
        const auto loading = m_loading.constFind(it.key());
        if (it->mayHoldThePage && loading != m_loading.cend() && *loading <= waitedOnStart + together)
            lastStart = std::max(lastStart, *loading);
    }
    const qint64 left = lastStart + m_timeOut - m_clock.elapsed();
    if (left > 0)
        wake(left);
    else
        end({Ending::PartsHoldThePage, partsHoldingThePage(page), page.edited});
}

QList<QUrl> WebLoadTimeOut::partsHoldingThePage(const PageArrivals &page) const
{
    QList<QUrl> held = page.waitingOn;
    QSet<QString> keys;
    for (const QUrl &part : held)
        keys.insert(WebViewPage::partKey(part));
    const qint64 now = m_clock.elapsed();
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
        const auto loading = m_loading.constFind(it.key());
        if (it->mayHoldThePage && loading != m_loading.cend() && now - *loading >= m_timeOut && !keys.contains(it.key()))
            held.append(it->url);
    }
    return held;
}

void WebLoadTimeOut::decideHeldPage(const PageArrivals &page, qint64 documentArrival)
{
    if (!m_loading.isEmpty()) {
        if (allPartsSilent())
            end({Ending::PartsStill, {}, false});
        else
            wake(m_timeOut);
        return;
    }
    // The engine waits on nothing it told (a frame's own parts): counted from the last arrival.
    const qint64 now = m_clock.elapsed();
    qint64 last = std::max(documentArrival, m_partArrival);
    if (page.sincePartArrival)
        last = std::max(last, now - *page.sincePartArrival);
    const qint64 left = last + m_timeOut - now;
    if (left > 0)
        arm(left);
    else
        end({Ending::PartsStill, {}, false});
}

void WebLoadTimeOut::end(const Ending &ending)
{
    stop();
    m_ended(ending);
}

} // namespace platform
