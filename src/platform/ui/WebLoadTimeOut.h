#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <optional>

class QWebEngineScript;

namespace platform {

// The device's time-out of a web view's load: each request's own, counted from its last arrival.
// The document's request fails once nothing of it has come for the time-out; a document that
// still receives data keeps loading however long it takes. Once the whole document has come, the
// parts (pictures, styles, scripts, frames) are the only requests left: when none of them has
// moved for the time-out, the hung ones end as failed and the page is finished.
//
// What the engine tells of arrivals: its progress and the document's commit (told by the view),
// each part's request as it starts (told by the page's interceptor), and what the page itself
// saw, asked from a world of the client's own when the time is up: the parser's additions while
// the document arrives, the document's last byte, and each part's end. Bytes that add nothing
// the parser shows (inside a tag, a script or a comment) and the bytes of a part before its
// end are not told: such a request counts from its last told arrival.
class WebLoadTimeOut : public QObject
{
    Q_OBJECT
public:
    enum class Ending {
        // The document's request met the time-out: the load failed.
        DocumentTimedOut,
        // The document came, and the parts still loading met it: the load is finished.
        PartsTimedOut,
    };

    // What the page saw, in milliseconds before its answer.
    struct PageArrivals
    {
        qint64 sinceCreated = 0;
        bool documentCame = false;
        qint64 sinceDocumentArrival = 0;
        // None when no part has ended.
        std::optional<qint64> sincePartArrival;

        // The page's answer to query(); none when it is not one.
        static std::optional<PageArrivals> fromAnswer(const QVariant &answer);
    };

    using Question = std::function<void(const QString &script, std::function<void(const QVariant &answer)> answered)>;
    using Ended = std::function<void(Ending ending)>;

    // ask runs a script in the client's own world of the page; ended hears the load's end.
    WebLoadTimeOut(Question ask, Ended ended, QObject *parent = nullptr);

    // What every page of the profile runs when its document is made, so that it can answer.
    static QWebEngineScript watcher();

    // For every load from then on.
    static double seconds();
    static void setSeconds(double seconds);

    // A load begins: its clock starts at nothing yet arrived.
    void start();
    // The load ended by itself; a late answer of the page is not heard.
    void stop();
    void documentArrived();
    void partStarted();

    bool isAsking() const { return m_asking; }
    // The time since the load's last arrival that the view has been told.
    qint64 millisecondsSinceArrival() const;

private:
    void expired();
    void decide(const std::optional<PageArrivals> &page);
    void arm(qint64 milliseconds);

    Question m_ask;
    Ended m_ended;
    QTimer m_timer;
    QElapsedTimer m_clock;
    // Times on m_clock.
    qint64 m_loadStart = 0;
    qint64 m_documentArrival = 0;
    qint64 m_partArrival = 0;
    bool m_asking = false;
    // Tells an answer of the current load from one of an earlier load.
    quint64 m_load = 0;
};

} // namespace platform
