#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class QWebEngineScript;

namespace platform {

// The device's time-out of a web view's load: each request's own, counted from its own start or
// its last arrival. The document's request fails once nothing of it has come for the time-out; a
// document that still receives data keeps loading however long it takes. Once the page holds its
// whole document, the parts (pictures, styles, scripts, frames) are the only requests left: a part
// silent for the time-out is one the device has failed, so once every part still loading has
// been silent that long, the page is finished while they go on to their own end, since the engine
// tells a part's bytes only at its end and a slow picture must not be cut. A part the page's
// parse or first paint waits on that has been silent for the time-out is one the device would
// have failed: the view is told to load the page again without it, and with every other script
// or style sheet silent as long, which the parse would stop at next (one asked for with it, within
// a quarter of the time-out, is waited for); the parts still loading then keep their clocks. The device asks for every part the page's markup names as the document
// arrives, while the engine asks for those of a document fetched again only as its parse gets
// there (and holds a picture back while the head waits on a script and a style sheet): a part the
// markup names counts from when the load's first document had come, however far the parse of the
// fetch that asks for it has got: until that parse is over, the page is asked soon after each part
// such a fetch asks for. A part a script or a style makes once it runs (a font, a picture added
// after the parse) keeps its own start.
//
// What the engine tells of arrivals: its progress (which moves only once a document of the load
// has come), each part's request as it starts (told by the page's interceptor), and what the
// page itself saw, asked from a world of the client's own once a document of the load is there:
// the parser's additions while the document arrives, the document's last byte, each part's end,
// whether the parse has ended and which parts it or the first paint still wait on. Bytes that add
// nothing the parser shows (inside a tag, a script or a comment) are not told: such a request
// counts from its last told arrival. Time the page's own thread, or the client, could not run is
// no silence of the server's: what came then was not passed on yet. So too, for the document's
// request, the time the client's thread or the page's renderer waited for a processor since the
// load began.
class WebLoadTimeOut : public QObject
{
    Q_OBJECT
public:
    struct Ending
    {
        enum Kind {
            // The document's request met the time-out: the load failed.
            DocumentTimedOut,
            // The page holds its document and the parts still loading have been silent for the
            // time-out: the load is finished, whatever parts are left go on loading.
            PartsStill,
            // The page's parse or first paint waits on these parts, silent for the time-out.
            PartsHoldThePage,
        };
        Kind kind = DocumentTimedOut;
        QList<QUrl> heldBy;
        // Whether a form field of the page no longer holds what the page gave it.
        bool pageEdited = false;
    };

    // What the page saw, in milliseconds before its answer.
    struct PageArrivals
    {
        // Whether the page runs the watcher; one that does not tells only whether its document
        // has come.
        bool watched = true;
        qint64 sinceCreated = 0;
        bool documentCame = false;
        // Counted only while the page's thread could run.
        qint64 sinceDocumentArrival = 0;
        // None when no part has ended.
        std::optional<qint64> sincePartArrival;
        // The parse has ended and no style sheet holds the first paint.
        bool holdsDocument = false;
        // The parse has ended: every part the markup names is among the named.
        bool parsed = false;
        // The parts the parse or the first paint waits on.
        QList<QUrl> waitingOn;
        // How many requests of each part have ended, by the part's key (WebViewPage::partKey).
        QHash<QString, int> ended;
        // The parts the page's document named as it was parsed, by key.
        QSet<QString> named;
        bool edited = false;

        // The page's answer to the question; none when it is not one.
        static std::optional<PageArrivals> fromAnswer(const QVariant &answer);
    };

    using Question = std::function<void(const QString &script, std::function<void(const QVariant &answer)> answered)>;
    using Ended = std::function<void(const Ending &ending)>;
    // The process of the engine's that shows the page; 0 while there is none.
    using Renderer = std::function<qint64()>;

    // ask runs a script in the client's own world of the page; ended hears the load's end;
    // renderer tells the process the engine has started to show the page.
    WebLoadTimeOut(Question ask, Ended ended, Renderer renderer, QObject *parent = nullptr);

    // What every page of the profile runs when its document is made, so that it can answer.
    static QWebEngineScript watcher();

    // For every load that begins from then on: a load keeps the time-out it began with, as a
    // request keeps the one it was made with.
    static double seconds();
    static void setSeconds(double seconds);

    // A load begins: its clock starts at nothing yet arrived. A document of the client's own
    // (a page string) has come whole once asked for: only the engine can keep it.
    void start(bool ownDocument);
    // The same load begins again without the parts that held it, which are refused: the other
    // parts that were still loading keep their clocks, as the device's requests for them would
    // have run on.
    void startAgain(bool ownDocument, const QList<QUrl> &refused);
    // The load ended; a late answer of the page is not heard.
    void stop();
    // Something of the document's request came (a redirect).
    void documentArrived();
    // The engine's progress moved: a document of this load is there.
    void progressed();
    // mayHoldThePage: a script or a style sheet, which a parse or a first paint may wait on.
    void partStarted(const QUrl &part, bool mayHoldThePage = false);

    bool isAsking() const { return m_asking; }
    // Whether a document of this load has come, as far as the engine told.
    bool documentCame() const { return m_committed; }
    // The time since the load's last arrival that the view has been told.
    qint64 millisecondsSinceArrival() const;

private:
    // A part's requests as the view was told of them.
    struct Part
    {
        QUrl url;
        bool mayHoldThePage = false;
        int started = 0;
        // When its latest request began, or the start it kept from the load before.
        qint64 clock = 0;
    };

    void begin(bool ownDocument);
    void expired();
    void ask();
    void decide(const std::optional<PageArrivals> &page);
    // The document of this load is still to come, or to arrive whole; it last arrived then.
    void waitForDocument(qint64 lastArrival);
    void decidePartsHoldingThePage(const PageArrivals &page);
    void decideHeldPage(const PageArrivals &page, qint64 documentArrival);
    void end(const Ending &ending);
    void arm(qint64 milliseconds);
    // Arms at the latest after the given time, sooner when a part loading, or kept from the load
    // before, runs out of time.
    void wake(qint64 milliseconds);
    bool allPartsSilent() const;
    // The parts the page waits on, and every other script or style sheet still loading that has
    // been as silent: the parse would stop at each in turn.
    QList<QUrl> partsHoldingThePage(const PageArrivals &page) const;
    qint64 partClock(const QUrl &part) const;
    // How long, since the load began, the client's thread or the page's renderer could not run
    // though it had work.
    qint64 waitedForProcessor();

    Question m_ask;
    Ended m_ended;
    Renderer m_renderer;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_timeOut = 0;
    bool m_ownDocument = false;
    bool m_committed = false;
    bool m_waitedForRenderer = false;
    // What the client's thread and the renderer had waited for a processor as the load began, or
    // as the renderer was first seen.
    qint64 m_clientWaited = 0;
    qint64 m_rendererPid = 0;
    qint64 m_rendererWaited = 0;
    // Times on m_clock.
    qint64 m_loadStart = 0;
    qint64 m_documentArrival = 0;
    qint64 m_partArrival = 0;
    qint64 m_askedAt = 0;
    // When the timer was due, and how late it came the last time.
    qint64 m_dueAt = 0;
    qint64 m_lateBy = 0;
    // The document's last arrival after which a stalled client has waited once.
    qint64 m_stallWaitedAfter = -1;
    QHash<QString, Part> m_parts;
    // The clocks of the parts the load before still loaded, by key, until they are asked again.
    QHash<QString, qint64> m_keptClocks;
    // When this load's document had come, as the page last told.
    std::optional<qint64> m_documentCame;
    // When the load's first document had come, once it is fetched again: the device asked then
    // for every part the markup names.
    std::optional<qint64> m_markupCame;
    // The page told that this load's parse has ended.
    bool m_parsed = false;
    // The clocks of the parts still loading as of the page's last answer, by key.
    QHash<QString, qint64> m_loading;
    bool m_asking = false;
    // Tells an answer of the current load from one of an earlier load.
    quint64 m_load = 0;
};

} // namespace platform
