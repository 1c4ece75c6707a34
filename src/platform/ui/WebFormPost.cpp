/*
 * Sends one form and follows its redirects hop by hop, with a new HttpRequest for each. Every
 * reply that arrives goes to arrived(), which either calls send() for the next address or emits
 * one signal and schedules the object's deletion. The hops share m_posting, which says whether the
 * form's fields still go along, and m_hops, which bounds the chain.
 */
#include "platform/ui/WebFormPost.h"

#include "platform/net/HttpRequest.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QWebEngineProfile>

namespace platform {

namespace {

bool webAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QByteArray originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded();
}

} // namespace

WebFormPost::WebFormPost(Form form, QObject *parent)
    : QObject(parent)
    , m_form(std::move(form))
{
}

bool WebFormPost::sameOrigin(const QUrl &one, const QUrl &other)
{
    const int defaultPort = one.scheme() == QLatin1String("https") ? 443 : 80;
    return one.scheme() == other.scheme() && one.host().compare(other.host(), Qt::CaseInsensitive) == 0
           && one.port(defaultPort) == other.port(defaultPort);
}

void WebFormPost::start()
{
    send(m_form.action);
}

void WebFormPost::send(const QUrl &url)
{
    // As a child of this object, the request goes when the post is deleted; deleteLater() puts
    // that off until the request's own callback has returned.
    auto *request = new HttpRequest(url, this);
    request->setTimeOutSeconds(timeOutSeconds);
    request->setFollowsRedirects(false);
    WebViewProfile &profile = WebViewProfile::shared();
    request->setCookies(profile.cookiesForURL(url));
    request->setRequestHeader("User-Agent", profile.profile()->httpUserAgent().toUtf8());
    request->setRequestHeader("Accept-Language", profile.profile()->httpAcceptLanguage().toUtf8());
    request->setRequestHeader("Referer", m_form.page.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toEncoded());
    if (m_posting) {
        request->setRequestHeader("Origin", originOf(m_form.page));
        request->setPostsForm(true);
        request->setPostsMultipart(m_form.multipart);
        request->setFormCharset(m_form.charset);
        request->setChangesServer(true);
        for (const auto &[field, value] : std::as_const(m_form.fields))
            request->addPostValue(field, value);
    }
    request->setCompletionBlock([this](const HttpRequest &reply) { arrived(reply); });
    request->setFailedBlock([this](const HttpRequest &reply) {
        emit failed(reply.isTimedOut() ? WebView::errorTimedOut : WebView::errorNetworkConnectionLost, reply.error());
        deleteLater();
    });
    request->startAsynchronous();
}

void WebFormPost::arrived(const HttpRequest &reply)
{
    WebViewProfile::shared().storeCookies(reply.responseCookies(), reply.responseURL());
    const int status = reply.responseStatusCode();
    const bool asGet = status == 301 || status == 302 || status == 303;
    const bool again = status == 307 || status == 308;
    const QByteArray location = reply.responseHeader("Location").trimmed();
    // A redirect status without a Location, or another 3xx such as 304, counts as the answer and
    // is shown.
    if ((!asGet && !again) || location.isEmpty()) {
        emit answered(reply.responseData(), reply.responseHeader("Content-Type"), reply.responseURL());
        deleteLater();
        return;
    }
    const QUrl next = reply.responseURL().resolved(QUrl::fromEncoded(location));
    // The count goes up before the test, so the twentieth redirect is still followed and the
    // twenty-first fails.
    if (++m_hops > redirectLimit) {
        emit failed(WebView::errorHTTPTooManyRedirects, QStringLiteral("too many redirects"));
    } else if (webAddress(next) && sameOrigin(next, m_form.action)) {
        // Once false, this stays false: after a 303, a later 307 repeats the GET and does not
        // bring the fields back.
        m_posting = m_posting && again;
        send(next);
        return;
    } else if (webAddress(next) && asGet) {
        emit redirected(next);
    } else {
        // A 307 or 308 to another origin ends here, since following it would mean posting the
        // fields there.
        emit failed(WebView::errorUnsupportedURL, QStringLiteral("a redirect the web view does not follow"));
    }
    deleteLater();
}

} // namespace platform
