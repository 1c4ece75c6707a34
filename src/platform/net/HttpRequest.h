#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// One HTTP exchange: a GET, or a form post once a field or a file is set (URL-encoded, or
// multipart when a file is added). Any answered exchange is a success, whatever its status;
// only transport errors, time-outs and cancels fail, and a failure logs "error=<description>"
// itself, so callers need not. Callbacks always arrive on the main thread, after the call
// that started the request has returned.
//
// A request started with startAsynchronous() owns itself: make it with new and let it go; it
// lives until its callbacks have run and then deletes itself. A request given a parent also
// goes with the parent: the exchange is abandoned and neither callback runs, so callbacks that
// reach the parent need no guard. A callback may delete the parent.
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const HttpRequest &request)>;

    static constexpr double defaultTimeOutSeconds = 10.0;

    explicit HttpRequest(const QUrl &url, QObject *parent = nullptr);
    ~HttpRequest() override;

    // Asynchronous requests started and not yet handed to their callers: the network activity
    // the device shows in its status bar.
    static int outstandingCount();

    QUrl url() const { return m_url; }

    // Fields go out in the order they were first set; setting one again replaces its value in place.
    void setPostValue(const QString &field, const QString &value);
    QList<QPair<QString, QString>> postFields() const { return m_fields; }
    // A file part read from disk when the request starts; a missing file fails the request.
    void addFile(const QString &path, const QString &fileName, const QString &contentType, const QString &field);
    void addData(const QByteArray &data, const QString &fileName, const QString &contentType, const QString &field);
    QByteArray requestMethod() const;
    // A form request posts even without a field or a file: its body is then empty.
    void setPostsForm(bool postsForm) { m_postsForm = postsForm; }
    // A form posted as multipart even without a file part.
    void setPostsMultipart(bool multipart) { m_postsMultipart = multipart; }
    // A post that changes something on its server (files a letter, stores a comment) reaches it
    // at most once: when the connection drops, Qt's own resend is refused and the exchange
    // fails. Other requests may be sent again by Qt after a drop.
    void setChangesServer(bool changesServer) { m_changesServer = changesServer; }

    // No data moving for this long ends the exchange as a failure; a slow upload that keeps
    // sending is not cut off.
    void setTimeOutSeconds(double seconds) { m_timeOutSeconds = seconds; }
    double timeOutSeconds() const { return m_timeOutSeconds; }

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }

    void setCompletionBlock(Callback completion) { m_completion = std::move(completion); }
    void setFailedBlock(Callback failed) { m_failed = std::move(failed); }

    void startAsynchronous();
    // Blocks until the exchange ends and answers whether it completed; no callback runs and the
    // request stays the caller's. The wait runs a local event loop that takes no user input, so
    // it may be used on the main thread (an in-process server keeps answering), but other
    // timers and replies are delivered meanwhile.
    bool startSynchronous();
    // Ends a running exchange as a failure.
    void cancel();

    bool isFinished() const { return m_state == State::Finished; }
    bool isCancelled() const { return m_cancelled; }
    // Whether the exchange failed because no data moved within the time-out.
    bool isTimedOut() const { return m_timedOut; }
    // The body decoded by the reply's charset (UTF-8 when it names none).
    QString responseString() const;
    // The body as it arrived, inflated when it came compressed.
    QByteArray responseData() const { return m_responseData; }
    int responseStatusCode() const { return m_statusCode; }
    QByteArray responseHeader(const QByteArray &name) const;
    // Empty after a completed exchange; otherwise why it failed. Never holds the query string.
    QString error() const { return m_error; }

    // An address as logs show it: without its query, user information or fragment, which may
    // carry keys.
    static QString loggedAddress(const QUrl &url);

signals:
    // After the request's own callbacks; the request is still alive for the receivers.
    void ended(platform::HttpRequest *request);

private:
    enum class State { Ready, Running, Finished };
    void setOutstanding(bool outstanding);

    QNetworkReply *send();
    QNetworkReply *send(QNetworkAccessManager &manager);
    void watch(QNetworkReply *reply);
    void onReplyFinished();
    void onTimeOut();
    void finish(const QString &error);
    void deliver();
    QString describe(const QString &networkError) const;
    bool buildBody(QByteArray &body, QByteArray &contentType, QString &error) const;

    struct FilePart
    {
        QString path;
        QByteArray data;
        QString fileName;
        QString contentType;
        QString field;
    };

    QUrl m_url;
    QList<QPair<QString, QString>> m_fields;
    QList<FilePart> m_files;
    bool m_postsForm = false;
    bool m_postsMultipart = false;
    bool m_changesServer = false;
    double m_timeOutSeconds = defaultTimeOutSeconds;
    int m_tag = 0;
    Callback m_completion;
    Callback m_failed;

    State m_state = State::Ready;
    bool m_asynchronous = false;
    bool m_outstanding = false;
    bool m_cancelled = false;
    bool m_timedOut = false;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QByteArray m_responseData;
    QList<QPair<QByteArray, QByteArray>> m_responseHeaders;
    int m_statusCode = 0;
    QString m_error;
};

} // namespace platform
