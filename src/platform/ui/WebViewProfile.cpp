#include "platform/ui/WebViewProfile.h"

#include "platform/ui/SystemFont.h"
#include "platform/ui/WebViewSchemeHandler.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <algorithm>

namespace platform {

namespace {
const QString fontScriptName = QStringLiteral("installedFonts");

bool domainMatches(const QString &host, const QString &domain)
{
    if (domain.isEmpty())
        return false;
    const QString bare = domain.startsWith(QLatin1Char('.')) ? domain.mid(1) : domain;
    return host.compare(bare, Qt::CaseInsensitive) == 0 || host.endsWith(QLatin1Char('.') + bare, Qt::CaseInsensitive);
}

bool pathMatches(const QString &requestPath, const QString &cookiePath)
{
    if (cookiePath.isEmpty() || cookiePath == QLatin1String("/"))
        return true;
    const QString path = requestPath.isEmpty() ? QStringLiteral("/") : requestPath;
    if (!path.startsWith(cookiePath))
        return false;
    return path.size() == cookiePath.size() || cookiePath.endsWith(QLatin1Char('/')) || path.at(cookiePath.size()) == QLatin1Char('/');
}

bool sameCookie(const QNetworkCookie &a, const QNetworkCookie &b)
{
    return a.name() == b.name() && a.domain() == b.domain() && a.path() == b.path();
}

QWebEngineScript pageScript(const QString &name, const QString &source, QWebEngineScript::InjectionPoint injection,
                            QWebEngineScript::ScriptWorldId world, bool subFrames)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(injection);
    script.setWorldId(world);
    script.setRunsOnSubFrames(subFrames);
    return script;
}

QString cssQuoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}
} // namespace

// Redirects each request whose address the resolver moves.
class WebViewAddressInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    WebViewAddressInterceptor(std::function<QUrl(const QUrl &address)> resolver, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_resolver(std::move(resolver))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl resolved = m_resolver(info.requestUrl());
        if (resolved != info.requestUrl())
            info.redirect(resolved);
    }

private:
    std::function<QUrl(const QUrl &address)> m_resolver;
};

WebViewProfile &WebViewProfile::shared()
{
    static WebViewProfile *instance = new WebViewProfile;
    return *instance;
}

WebViewProfile::WebViewProfile()
    : QObject(QCoreApplication::instance())
    , m_profile(new QWebEngineProfile(this))
    , m_handler(new WebViewSchemeHandler(this))
{
    m_profile->installUrlSchemeHandler(WebViewSchemeHandler::scheme(), m_handler);
    QWebEngineCookieStore *store = m_profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie &cookie) {
        m_cookies.removeIf([&cookie](const QNetworkCookie &held) { return sameCookie(held, cookie); });
        m_cookies.append(cookie);
    });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, [this](const QNetworkCookie &cookie) {
        m_cookies.removeIf([&cookie](const QNetworkCookie &held) { return sameCookie(held, cookie); });
    });
    store->loadAllCookies();
    QWebEngineSettings *settings = m_profile->settings();
    // The engine's PDF viewer is a plugin.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // A page scrolls under the finger, without a desktop scroll bar.
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    installBundleFonts();
    installTouchSelection();
    installPageScrolling();
}

void WebViewProfile::setAddressResolver(std::function<QUrl(const QUrl &address)> resolver)
{
    WebViewAddressInterceptor *previous = m_interceptor;
    m_interceptor = resolver ? new WebViewAddressInterceptor(std::move(resolver), this) : nullptr;
    m_profile->setUrlRequestInterceptor(m_interceptor);
    delete previous;
}

void WebViewProfile::removeAllCachedResponses()
{
    // The engine's own clearing stalls the loads that follow it once it has run before; the
    // profile keeps its cache in memory only, so a new, empty cache in its place drops every
    // response. Without a cache there is nothing to drop.
    const QWebEngineProfile::HttpCacheType type = m_profile->httpCacheType();
    if (type == QWebEngineProfile::NoCache)
        return;
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile->setHttpCacheType(type);
}

void WebViewProfile::setCacheCapacity(int bytes)
{
    // Every change restarts the engine's network context: only a real one is made.
    const QWebEngineProfile::HttpCacheType type = bytes > 0 ? QWebEngineProfile::MemoryHttpCache : QWebEngineProfile::NoCache;
    if (m_profile->httpCacheType() != type)
        m_profile->setHttpCacheType(type);
    if (m_profile->httpCacheMaximumSize() != qMax(0, bytes))
        m_profile->setHttpCacheMaximumSize(qMax(0, bytes));
}

QList<QNetworkCookie> WebViewProfile::cookiesForURL(const QUrl &url) const
{
    QList<QNetworkCookie> matching;
    for (const QNetworkCookie &cookie : m_cookies) {
        if (domainMatches(url.host(), cookie.domain()) && pathMatches(url.path(), cookie.path()))
            matching.append(cookie);
    }
    return matching;
}

void WebViewProfile::deleteCookie(const QNetworkCookie &cookie)
{
    m_cookies.removeIf([&cookie](const QNetworkCookie &held) { return sameCookie(held, cookie); });
    m_profile->cookieStore()->deleteCookie(cookie);
}

void WebViewProfile::installFont(const QString &family, const QString &path)
{
    m_handler->addFont(family, path);
    setFontFace({family, QStringLiteral("url(%1)").arg(cssQuoted(WebViewSchemeHandler::fontUrl(family).toString())), false});
}

bool WebViewProfile::installFontFallback(const QString &family, const QString &language)
{
    const bool hasFile = std::any_of(m_fontFaces.cbegin(), m_fontFaces.cend(),
                                     [&family](const FontFace &face) { return face.family == family && !face.fromSystem; });
    if (hasFile)
        return true;
    const std::optional<SystemFont> font = SystemFont::forLanguage(language);
    if (!font)
        return false;
    // The engine finds the face among the system's fonts by its names. Served as a file, a
    // collection of many megabytes would be loaded and checked again by every page, and the
    // page would get the collection's first face, not the one chosen.
    QStringList sources;
    for (const QString &name : {font->postScriptName, font->fullName}) {
        if (!name.isEmpty())
            sources.append(QStringLiteral("local(%1)").arg(cssQuoted(name)));
    }
    if (sources.isEmpty())
        return false;
    setFontFace({family, sources.join(QStringLiteral(", ")), true});
    return true;
}

void WebViewProfile::setFontFace(const FontFace &face)
{
    m_fontFaces.removeIf([&face](const FontFace &held) { return held.family == face.family; });
    m_fontFaces.append(face);
    updateFontScript();
}

void WebViewProfile::installTouchSelection()
{
    // On the device a finger never selects a page's text, moving or held; the engine would select
    // a word under a held finger, so a selection begins only in what takes typing.
    m_profile->scripts()->insert(pageScript(
        QStringLiteral("touchSelection"),
        QStringLiteral("document.addEventListener('selectstart',function(e){"
                       "var n=e.target&&e.target.nodeType===1?e.target:e.target&&e.target.parentElement;"
                       "if(!n||!(n.isContentEditable||n.closest('input,textarea')))e.preventDefault();},true);"),
        QWebEngineScript::DocumentCreation, QWebEngineScript::ApplicationWorld, true));
}

void WebViewProfile::installPageScrolling()
{
    // The device's web view scrolls a page that its own style keeps still (overflow:hidden on its
    // body, as the article pages have), by the finger and by the wheel; the engine would not.
    // The page's other styles stay as they are; the viewer of a PDF keeps its own.
    m_profile->scripts()->insert(pageScript(
        QStringLiteral("pageScrolling"),
        QStringLiteral("(function(){if(document.contentType!=='text/html'||location.protocol==='chrome-extension:')return;"
                       "var s=document.createElement('style');"
                       "s.textContent='html{overflow:auto!important}body{overflow:visible!important}';"
                       "(document.head||document.documentElement).appendChild(s);})();"),
        QWebEngineScript::DocumentReady, QWebEngineScript::ApplicationWorld, false));
}

void WebViewProfile::installBundleFonts()
{
    QDirIterator it(QStringLiteral(":/bundle"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        installFont(it.fileInfo().completeBaseName(), it.filePath());
    }
}

void WebViewProfile::updateFontScript()
{
    QWebEngineScriptCollection *scripts = m_profile->scripts();
    const QList<QWebEngineScript> old = scripts->find(fontScriptName);
    for (const QWebEngineScript &script : old)
        scripts->remove(script);
    QJsonArray faces;
    for (const FontFace &face : std::as_const(m_fontFaces))
        faces.append(QJsonArray{face.family, face.source});
    // Faces added to the document's font set load when text first asks for them.
    const QString source = QStringLiteral(
                               "(function(faces){if(!document.fonts||typeof FontFace==='undefined')return;"
                               "faces.forEach(function(f){document.fonts.add(new FontFace(f[0],f[1]));});})(%1);")
                               .arg(QString::fromUtf8(QJsonDocument(faces).toJson(QJsonDocument::Compact)));
    scripts->insert(pageScript(fontScriptName, source, QWebEngineScript::DocumentCreation, QWebEngineScript::MainWorld, true));
}

} // namespace platform
