#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

namespace platform {

class HttpRequest;

// A page's form post that its web view sends itself, as the web engine would send it, and at
// most once: no exchange of it is sent again after a drop. The fields go in the form's charset;
// each request carries the cookies the engine holds for its address (the post goes to the page's
// own origin, a same-site request that gets them all), the page as Referer, the engine's
// User-Agent and Accept-Language, and the post its page's origin; the cookies every reply sets,
// redirects included, go to the engine's store. A 301, 302 or 303 to the page's origin is
// followed as a GET, a 307 or 308 there posted again; a 301, 302 or 303 to another origin is the
// engine's to follow, so that no cookie the client sets reaches another host; no other redirect
// is followed. The post deletes itself once it has ended in one of its three signals.
class WebFormPost : public QObject
{
    Q_OBJECT
public:
    struct Form
    {
        QUrl action;
        // The page that posts it.
        QUrl page;
        QByteArray charset;
        bool multipart = false;
        QList<QPair<QString, QString>> fields;
    };

    // As long as the web view waits for any of its requests: the device's default.
    static constexpr double timeOutSeconds = 60.0;
    // The engine gives up after as many hops.
    static constexpr int redirectLimit = 20;

    WebFormPost(Form form, QObject *parent);

    void start();

    // Same scheme, host and port.
    static bool sameOrigin(const QUrl &one, const QUrl &other);

signals:
    // The answer to show, as it came.
    void answered(const QByteArray &body, const QByteArray &contentType, const QUrl &url);
    // Where the engine goes on.
    void redirected(const QUrl &url);
    // With the web view's code for the failure.
    void failed(int code, const QString &description);

private:
    void send(const QUrl &url);
    void arrived(const HttpRequest &reply);

    Form m_form;
    bool m_posting = true;
    int m_hops = 0;
};

} // namespace platform
