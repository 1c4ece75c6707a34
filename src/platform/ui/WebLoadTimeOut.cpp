#include "platform/ui/WebLoadTimeOut.h"

#include <QJsonArray>
#include <QJsonDocument>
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
const char *const watcherSource = R"JS((function(){
var created = performance.now(), parsed = created, partEnd = -1;
new MutationObserver(function(){ if (document.readyState === 'loading') parsed = performance.now(); })
  .observe(document, {childList: true, subtree: true, characterData: true});
try {
  new PerformanceObserver(function(list){
    list.getEntries().forEach(function(e){
      if (!/^(xmlhttprequest|fetch|beacon)$/.test(e.initiatorType)) partEnd = Math.max(partEnd, e.responseEnd, e.startTime);
    });
  }).observe({type: 'resource', buffered: true});
} catch (e) {}
window.loadArrivals = function(){
  var now = performance.now();
  var navigation = performance.getEntriesByType('navigation')[0];
  var documentEnd = navigation && navigation.responseEnd > 0 ? navigation.responseEnd : 0;
  return JSON.stringify([now - created, documentEnd > 0 || document.readyState !== 'loading',
                         now - Math.max(parsed, documentEnd), partEnd < 0 ? null : now - partEnd]);
};
})();)JS";

const char *const querySource = "typeof loadArrivals === 'function' ? loadArrivals() : ''";
} // namespace

WebLoadTimeOut::WebLoadTimeOut(Question ask, Ended ended, QObject *parent)
    : QObject(parent)
    , m_ask(std::move(ask))
    , m_ended(std::move(ended))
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
    const QJsonArray values = QJsonDocument::fromJson(answer.toString().toUtf8()).array();
    if (values.size() != 4 || !values.at(0).isDouble() || !values.at(1).isBool() || !values.at(2).isDouble())
        return std::nullopt;
    PageArrivals page;
    page.sinceCreated = std::llround(values.at(0).toDouble());
    page.documentCame = values.at(1).toBool();
    page.sinceDocumentArrival = std::llround(values.at(2).toDouble());
    if (values.at(3).isDouble())
        page.sincePartArrival = std::llround(values.at(3).toDouble());
    return page;
}

void WebLoadTimeOut::start()
{
    ++m_load;
    m_asking = false;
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

void WebLoadTimeOut::partStarted()
{
    m_partArrival = m_clock.elapsed();
}

qint64 WebLoadTimeOut::millisecondsSinceArrival() const
{
    return m_clock.elapsed() - std::max(m_documentArrival, m_partArrival);
}

void WebLoadTimeOut::arm(qint64 milliseconds)
{
    m_timer.start(int(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max())));
}

void WebLoadTimeOut::expired()
{
    if (m_asking) {
        // The page has not answered for a whole time-out either.
        m_asking = false;
        decide(std::nullopt);
        return;
    }
    // What the view was told of the document is enough to wait on; only a silent document makes
    // the page worth asking.
    const qint64 left = m_documentArrival + timeOutMilliseconds() - m_clock.elapsed();
    if (left > 0) {
        arm(left);
        return;
    }
    m_asking = true;
    arm(timeOutMilliseconds());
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
    qint64 last = m_documentArrival;
    bool documentCame = false;
    // A document made before the load began is the one the load is replacing.
    if (page && page->sinceCreated < now - m_loadStart) {
        last = std::max(last, now - page->sinceDocumentArrival);
        documentCame = page->documentCame;
        if (documentCame) {
            last = std::max(last, m_partArrival);
            if (page->sincePartArrival)
                last = std::max(last, now - *page->sincePartArrival);
        }
    }
    const qint64 left = last + timeOutMilliseconds() - now;
    if (left > 0) {
        arm(left);
        return;
    }
    stop();
    m_ended(documentCame ? Ending::PartsTimedOut : Ending::DocumentTimedOut);
}

} // namespace platform
