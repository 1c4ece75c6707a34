#include "platform/ui/WebViewProfile.h"

#include "platform/net/AddressResolver.h"
#include "platform/net/EngineNetworkLayer.h"
#include "platform/ui/SystemFont.h"
#include "platform/ui/WebViewPage.h"
#include "platform/ui/WebViewSchemeHandler.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <algorithm>

namespace platform {

namespace {
const QString fontScriptName = QStringLiteral("installedFonts");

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

bool isLoopback(const QUrl &url)
{
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")) || QHostAddress(host).isLoopback();
}

QString cssQuoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The engine takes its language and its proxy from its flags when it starts: the device's
// language, unless the environment names one, and the client's own network layer for every
// request, loopback's included. Whatever else the environment gives the engine stays.
void startEngine()
{
    QByteArrayList flags;
    const QByteArray given = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!given.isEmpty())
        flags.append(given);
    if (!given.contains("--lang="))
        flags.append(QByteArrayLiteral("--lang=zh-CN"));
    flags.append(EngineNetworkLayer::shared().engineSwitches());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}
Q_COREAPP_STARTUP_FUNCTION(startEngine)
} // namespace

// Redirects each request whose address the network layer moves.
class WebViewAddressInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl resolved = AddressResolver::resolved(info.requestUrl());
        if (resolved != info.requestUrl())
            info.redirect(resolved);
    }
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
    m_profile->setUrlRequestInterceptor(new WebViewAddressInterceptor(this));
    // Left alone, the engine's requests name no language at all.
    m_profile->setHttpAcceptLanguage(QStringLiteral("zh-CN,zh;q=0.9"));
    QWebEngineCookieStore *store = m_profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie &cookie) { m_cookies.insertCookie(cookie); });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, [this](const QNetworkCookie &cookie) { m_cookies.deleteCookie(cookie); });
    store->loadAllCookies();
    QWebEngineSettings *settings = m_profile->settings();
    // The engine's PDF viewer is a plugin.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // A page scrolls under the finger, without a desktop scroll bar.
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // The device's web view has no pages of its own: a failed load is its screen's to tell.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    installBundleFonts();
    installTouchSelection();
    installPageScrolling();
    // The device's web view saves nothing a page's answer holds: what the engine would save is
    // left, and the page it was asked for hears of it.
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest *download) {
        download->cancel();
        if (auto *page = qobject_cast<WebViewPage *>(download->page()))
            emit page->answerNotShown(download->url());
    });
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
    // Qt's jar keeps Secure cookies for https; the engine also sends them to a plain address it
    // trusts as it trusts https, loopback's.
    QUrl asked = url;
    if (url.scheme() == QLatin1String("http") && isLoopback(url))
        asked.setScheme(QStringLiteral("https"));
    return m_cookies.cookiesForUrl(asked);
}

void WebViewProfile::deleteCookie(const QNetworkCookie &cookie)
{
    m_cookies.deleteCookie(cookie);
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
