#include "platform/net/HttpQueue.h"

#include <utility>

namespace platform {

HttpQueue::HttpQueue(QObject *parent)
    : QObject(parent)
{
}

HttpQueue::~HttpQueue()
{
    qDeleteAll(m_waiting);
    for (const QPointer<HttpRequest> &request : std::as_const(m_running)) {
        if (request) {
            request->disconnect(this);
            request->cancel();
        }
    }
}

void HttpQueue::setMaxConcurrentOperationCount(int count)
{
    m_maxConcurrent = qMax(1, count);
    startWaiting();
}

void HttpQueue::addOperation(HttpRequest *request)
{
    if (!request)
        return;
    request->setParent(this);
    m_waiting.append(request);
    startWaiting();
}

void HttpQueue::go()
{
    m_going = true;
    startWaiting();
    if (requestsCount() == 0)
        scheduleEndCheck();
}

void HttpQueue::cancelAllOperations()
{
    // Waiting requests are started already cancelled, so that they report like running ones.
    const QList<HttpRequest *> waiting = std::exchange(m_waiting, {});
    for (HttpRequest *request : waiting) {
        request->cancel();
        request->setParent(nullptr);
        connect(request, &HttpRequest::ended, this, &HttpQueue::onRequestEnded);
        m_running.append(request);
        request->startAsynchronous();
    }
    const QList<QPointer<HttpRequest>> running = m_running;
    for (const QPointer<HttpRequest> &request : running) {
        if (request)
            request->cancel();
    }
}

void HttpQueue::startWaiting()
{
    while (m_going && !m_waiting.isEmpty() && m_running.size() < m_maxConcurrent) {
        HttpRequest *request = m_waiting.takeFirst();
        // A started request owns itself until it has reported.
        request->setParent(nullptr);
        connect(request, &HttpRequest::ended, this, &HttpQueue::onRequestEnded);
        m_running.append(request);
        request->startAsynchronous();
    }
}

void HttpQueue::onRequestEnded(HttpRequest *request)
{
    m_running.removeAll(request);
    const RequestHandler &handler = request->error().isEmpty() ? m_requestDidFinish : m_requestDidFail;
    if (handler)
        handler(*request);
    startWaiting();
    if (requestsCount() == 0)
        scheduleEndCheck();
}

void HttpQueue::scheduleEndCheck()
{
    if (m_endCheckScheduled)
        return;
    m_endCheckScheduled = true;
    // Checked later, so that a cancel followed at once by new requests makes one run, not two.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_endCheckScheduled = false;
            if (m_going && requestsCount() == 0 && m_queueDidFinish)
                m_queueDidFinish();
        },
        Qt::QueuedConnection);
}

} // namespace platform
