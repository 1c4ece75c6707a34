#include "platform/net/HttpRequest.h"

#include "platform/net/AddressResolver.h"
#include "platform/net/BodyInflater.h"
#include "platform/net/SingleUseBody.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QThread>
#include <QUuid>

#include <atomic>

namespace platform {

namespace {

const QString timedOutError = QStringLiteral("The request timed out");
const QString cancelledError = QStringLiteral("The request was cancelled");
const QString notSentAgainError = QStringLiteral("The connection closed before the reply; the post was not sent again");

QNetworkAccessManager &mainThreadManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

bool onMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Status codes arrive as errors too; only failures below the HTTP layer end an exchange badly.
bool answered(const QNetworkReply &reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int code = reply.error();
    return code == QNetworkReply::NoError || (code >= 201 && code < 300) || (code >= 401 && code < 500);
}

QByteArray quotedParameter(const QString &text)
{
    QByteArray value = text.toUtf8();
    value.replace('"', "%22");
    return '"' + value + '"';
}

std::atomic<int> outstandingRequests = 0;
} // namespace

HttpRequest::HttpRequest(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpRequest::onTimeOut);
}

HttpRequest::~HttpRequest()
{
    setOutstanding(false);
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

int HttpRequest::outstandingCount()
{
    return outstandingRequests;
}

void HttpRequest::setOutstanding(bool outstanding)
{
    if (outstanding != m_outstanding)
        outstandingRequests += outstanding ? 1 : -1;
    m_outstanding = outstanding;
}

void HttpRequest::setPostValue(const QString &field, const QString &value)
{
    for (auto &pair : m_fields) {
        if (pair.first == field) {
            pair.second = value;
            return;
        }
    }
    m_fields.append({field, value});
}

void HttpRequest::addFile(const QString &path, const QString &fileName, const QString &contentType,
                          const QString &field)
{
    m_files.append({path, {}, fileName.isEmpty() ? QFileInfo(path).fileName() : fileName, contentType, field});
}

void HttpRequest::addData(const QByteArray &data, const QString &fileName, const QString &contentType,
                          const QString &field)
{
    m_files.append({{}, data, fileName.isEmpty() ? QStringLiteral("file") : fileName, contentType, field});
}

QByteArray HttpRequest::requestMethod() const
{
    return m_fields.isEmpty() && m_files.isEmpty() && !m_postsForm && !m_postsMultipart ? QByteArrayLiteral("GET") : QByteArrayLiteral("POST");
}

void HttpRequest::startAsynchronous()
{
    if (m_state != State::Ready)
        return;
    m_asynchronous = true;
    setOutstanding(true);
    if (!onMainThread() && !parent()) {
        // Replies and callbacks belong to the main thread whoever set the request up.
        moveToThread(QCoreApplication::instance()->thread());
        m_state = State::Running;
        QMetaObject::invokeMethod(this, [this] { watch(send()); }, Qt::QueuedConnection);
        return;
    }
    m_state = State::Running;
    watch(send());
}

bool HttpRequest::startSynchronous()
{
    if (m_state != State::Ready)
        return false;
    if (onMainThread())
        qWarning("HttpRequest: blocking fetch on the main thread");
    m_state = State::Running;
    QNetworkAccessManager manager;
    QNetworkReply *reply = send(manager);
    if (!reply)
        return false;
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    watch(reply);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_error.isEmpty();
}

void HttpRequest::cancel()
{
    if (m_state == State::Finished || m_cancelled)
        return;
    m_cancelled = true;
    // A request not yet started fails as soon as it is started.
    if (m_state == State::Ready)
        return;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    finish(cancelledError);
}

QNetworkReply *HttpRequest::send()
{
    return send(mainThreadManager());
}

QNetworkReply *HttpRequest::send(QNetworkAccessManager &manager)
{
    if (m_cancelled) {
        finish(cancelledError);
        return nullptr;
    }
    QByteArray body;
    QByteArray contentType;
    QString problem;
    if (!buildBody(body, contentType, problem)) {
        finish(problem);
        return nullptr;
    }
    QNetworkRequest request(AddressResolver::resolved(m_url));
    // Set by hand so that Qt leaves the body alone and zlib inflates it.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    if (requestMethod() == "GET")
        return manager.get(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!m_changesServer)
        return manager.post(request, body);
    // Unbuffered, Qt has to rewind the body itself before a resend, which the body refuses.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto *device = new SingleUseBody(body);
    QNetworkReply *reply = manager.post(request, device);
    device->setParent(reply);
    return reply;
}

void HttpRequest::watch(QNetworkReply *reply)
{
    if (!reply)
        return;
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::onReplyFinished);
    if (m_timeOutSeconds <= 0)
        return;
    m_timer.setInterval(qMax(1, qRound(m_timeOutSeconds * 1000)));
    const auto restart = [this] {
        if (m_state == State::Running)
            m_timer.start();
    };
    connect(reply, &QNetworkReply::uploadProgress, this, restart);
    connect(reply, &QNetworkReply::downloadProgress, this, restart);
    m_timer.start();
}

void HttpRequest::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || m_state != State::Running)
        return;
    reply->deleteLater();
    if (!answered(*reply)) {
        // Qt names a resend the body refused "Unknown error".
        finish(reply->error() == QNetworkReply::ContentReSendError ? notSentAgainError : describe(reply->errorString()));
        return;
    }
    m_statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_responseHeaders = reply->rawHeaderPairs();
    m_responseData = reply->readAll();
    const QByteArray encoding = responseHeader("Content-Encoding").trimmed().toLower();
    const bool compressed = encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
    if (compressed && !m_responseData.isEmpty()) {
        const std::optional<QByteArray> inflated = BodyInflater::inflate(m_responseData);
        if (!inflated) {
            m_responseData.clear();
            finish(QStringLiteral("The compressed response could not be inflated"));
            return;
        }
        m_responseData = *inflated;
    }
    finish({});
}

void HttpRequest::onTimeOut()
{
    if (m_state != State::Running)
        return;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_timedOut = true;
    finish(timedOutError);
}

void HttpRequest::finish(const QString &error)
{
    m_timer.stop();
    m_state = State::Finished;
    m_error = error;
    if (!error.isEmpty())
        qInfo().noquote() << QStringLiteral("error=%1").arg(error);
    if (m_asynchronous)
        QMetaObject::invokeMethod(this, &HttpRequest::deliver, Qt::QueuedConnection);
}

void HttpRequest::deliver()
{
    // The callback may delete the parent and the request with it: it runs from here, not from
    // the request, and nothing touches the request once it is gone.
    const Callback callback = std::move(m_error.isEmpty() ? m_completion : m_failed);
    const QPointer<HttpRequest> alive(this);
    setOutstanding(false);
    if (callback)
        callback(*this);
    if (!alive)
        return;
    emit ended(this);
    deleteLater();
}

QString HttpRequest::loggedAddress(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

QString HttpRequest::describe(const QString &networkError) const
{
    const QString bare = loggedAddress(m_url);
    QString text = networkError;
    for (const QString &full : {m_url.toString(), QString::fromUtf8(m_url.toEncoded())})
        text.replace(full, bare);
    return text.isEmpty() ? QStringLiteral("The request failed") : text;
}

bool HttpRequest::buildBody(QByteArray &body, QByteArray &contentType, QString &error) const
{
    if (m_files.isEmpty() && !m_postsMultipart) {
        QList<QByteArray> pairs;
        for (const auto &[field, value] : m_fields)
            pairs.append(QUrl::toPercentEncoding(field) + '=' + QUrl::toPercentEncoding(value));
        body = pairs.join('&');
        contentType = "application/x-www-form-urlencoded; charset=utf-8";
        return true;
    }
    const QByteArray boundary = "----PortalFormBoundary" + QUuid::createUuid().toByteArray(QUuid::Id128);
    for (const auto &[field, value] : m_fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedParameter(field) + "\r\n\r\n";
        body += value.toUtf8() + "\r\n";
    }
    for (const FilePart &part : m_files) {
        QByteArray data = part.data;
        if (!part.path.isEmpty()) {
            QFile file(part.path);
            if (!file.open(QIODevice::ReadOnly)) {
                error = QStringLiteral("No file exists at %1").arg(part.path);
                return false;
            }
            data = file.readAll();
        }
        const QByteArray type = part.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream")
                                                           : part.contentType.toUtf8();
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedParameter(part.field)
                + "; filename=" + quotedParameter(part.fileName) + "\r\n";
        body += "Content-Type: " + type + "\r\n\r\n";
        body += data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    contentType = "multipart/form-data; charset=utf-8; boundary=" + boundary;
    return true;
}

QString HttpRequest::responseString() const
{
    const QByteArray type = responseHeader("Content-Type");
    QByteArray charset;
    for (const QByteArray &parameter : type.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            charset = trimmed.mid(8).replace('"', "");
    }
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(m_responseData);
}

QByteArray HttpRequest::responseHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : m_responseHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace platform
