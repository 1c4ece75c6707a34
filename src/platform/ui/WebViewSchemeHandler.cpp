/*
 * Serves HTML strings and font files to the web engine under one custom scheme and a single host.
 * addPage and addFont fill two tables, pages held in memory and fonts held as file paths, and
 * requestStarted picks the table by the start of the path and looks up the rest of it. The
 * prefixes therefore tie the addresses handed out to the lookups: a change on one side has to
 * reach the other. The scheme is registered while the application object starts, ahead of the
 * engine.
 */
#include "platform/ui/WebViewSchemeHandler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace platform {

namespace {
const QString host = QStringLiteral("app");
const QString pagePrefix = QStringLiteral("/page/");
const QString fontPrefix = QStringLiteral("/font/");

QByteArray fontType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("otf"))
        return QByteArrayLiteral("font/otf");
    if (suffix == QLatin1String("ttc"))
        return QByteArrayLiteral("font/collection");
    return QByteArrayLiteral("font/ttf");
}

void reply(QWebEngineUrlRequestJob *job, const QByteArray &contentType, const QByteArray &data)
{
    // The job owns the buffer, because the engine reads it after this function has returned; a
    // buffer on the stack would be gone by then.
    auto *buffer = new QBuffer(job);
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    job->reply(contentType, buffer);
}
} // namespace

void WebViewSchemeHandler::registerScheme()
{
    // An unregistered name gives back a scheme with an empty name, so the comparison holds only
    // after an earlier call, and a repeated call changes nothing.
    if (QWebEngineUrlScheme::schemeByName(scheme()).name() == scheme())
        return;
    QWebEngineUrlScheme definition(scheme());
    // Host syntax leaves no port or user in an address, so pages and fonts, built with the same
    // host, share one origin.
    definition.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Not a secure scheme: string pages load their pictures from plain http addresses.
    definition.setFlags(QWebEngineUrlScheme::CorsEnabled | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(definition);
}

namespace {
// The scheme must be known before the web engine starts, whoever builds the application object.
void registerSchemeAtStartup()
{
    WebViewSchemeHandler::registerScheme();
}
Q_COREAPP_STARTUP_FUNCTION(registerSchemeAtStartup)
} // namespace

WebViewSchemeHandler::WebViewSchemeHandler(QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

QUrl WebViewSchemeHandler::addPage(const void *owner, const QByteArray &data, const QUrl &baseURL, const QByteArray &contentType)
{
    // The counter only goes up: the first page is "/page/1", and the address of a forgotten page
    // is not given to a later one.
    const QString id = QString::number(m_nextPage++);
    m_pages.insert(id, Page{owner, data, baseURL, contentType});
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme()));
    url.setHost(host);
    url.setPath(pagePrefix + id);
    return url;
}

QUrl WebViewSchemeHandler::shownUrl(const QUrl &pageUrl) const
{
    // From "/page/7" the key "7" remains. An unknown id yields an empty Page, which ends as
    // about:blank just like a page without a base address.
    const Page page = m_pages.value(pageUrl.path().mid(pagePrefix.size()));
    return page.baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : page.baseURL;
}

void WebViewSchemeHandler::forget(const void *owner)
{
    // Removes every page of this owner. The pointer is only compared, not followed, so the owner
    // may already be half destroyed.
    m_pages.removeIf([owner](const auto &entry) { return entry.value().owner == owner; });
}

QUrl WebViewSchemeHandler::fontUrl(const QString &family)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme()));
    url.setHost(host);
    url.setPath(fontPrefix + family);
    return url;
}

void WebViewSchemeHandler::addFont(const QString &family, const QString &path)
{
    m_fonts.insert(family, path);
}

void WebViewSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const QString path = url.path();
    if (url.host() == host && path.startsWith(pagePrefix)) {
        const auto page = m_pages.constFind(path.mid(pagePrefix.size()));
        if (page != m_pages.constEnd()) {
            reply(job, page->contentType, page->data);
            return;
        }
    } else if (url.host() == host && path.startsWith(fontPrefix)) {
        // An unknown family yields an empty path. That, like a file that does not open, falls
        // through to the failure at the end.
        const QString file = m_fonts.value(path.mid(fontPrefix.size()));
        QFile font(file);
        if (!file.isEmpty() && font.open(QIODevice::ReadOnly)) {
            reply(job, fontType(file), font.readAll());
            return;
        }
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

} // namespace platform
