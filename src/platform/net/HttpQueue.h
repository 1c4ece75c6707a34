#pragma once

#include "platform/net/HttpRequest.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {

// Runs requests with a limit on how many are in flight. Each request's end is reported after
// its own callbacks; the queue's end is reported whenever it has run dry after go(), whatever
// the requests' outcome (failures, time-outs and cancels included), and also for a run that
// had nothing to do.
class HttpQueue : public QObject
{
    Q_OBJECT
public:
    using RequestHandler = std::function<void(const HttpRequest &request)>;
    using QueueHandler = std::function<void()>;

    static constexpr int defaultMaxConcurrentOperationCount = 4;

    explicit HttpQueue(QObject *parent = nullptr);
    // Cancels what is still running; the requests' own failure callbacks still run.
    ~HttpQueue() override;

    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const { return m_maxConcurrent; }

    void setRequestDidFinish(RequestHandler handler) { m_requestDidFinish = std::move(handler); }
    void setRequestDidFail(RequestHandler handler) { m_requestDidFail = std::move(handler); }
    void setQueueDidFinish(QueueHandler handler) { m_queueDidFinish = std::move(handler); }

    // Takes the request (made with new). It waits until go(); once the queue is going it starts
    // as soon as a place is free.
    void addOperation(HttpRequest *request);
    void go();
    // Every waiting and running request ends as a cancelled failure.
    void cancelAllOperations();

    // Waiting and running requests.
    int requestsCount() const { return int(m_waiting.size() + m_running.size()); }
    int runningCount() const { return int(m_running.size()); }

private:
    void startWaiting();
    void onRequestEnded(HttpRequest *request);
    void scheduleEndCheck();

    int m_maxConcurrent = defaultMaxConcurrentOperationCount;
    bool m_going = false;
    bool m_endCheckScheduled = false;
    QList<HttpRequest *> m_waiting;
    QList<QPointer<HttpRequest>> m_running;
    RequestHandler m_requestDidFinish;
    RequestHandler m_requestDidFail;
    QueueHandler m_queueDidFinish;
};

} // namespace platform
