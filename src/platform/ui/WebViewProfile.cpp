#include "platform/ui/WebViewProfile.h"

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
} // namespace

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
    installBundleFonts();
}

void WebViewProfile::removeAllCachedResponses()
{
    m_profile->clearHttpCache();
}

void WebViewProfile::setCacheCapacity(int bytes)
{
    m_profile->setHttpCacheType(bytes > 0 ? QWebEngineProfile::MemoryHttpCache : QWebEngineProfile::NoCache);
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
    if (!m_fontFamilies.contains(family))
        m_fontFamilies.append(family);
    updateFontScript();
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
    for (const QString &family : std::as_const(m_fontFamilies))
        faces.append(QJsonArray{family, WebViewSchemeHandler::fontUrl(family).toString()});
    // Faces added to the document's font set load when text first asks for them.
    const QString source = QStringLiteral(
                               "(function(faces){if(!document.fonts||typeof FontFace==='undefined')return;"
                               "faces.forEach(function(f){document.fonts.add(new FontFace(f[0],\"url('\"+f[1]+\"')\"));});})(%1);")
                               .arg(QString::fromUtf8(QJsonDocument(faces).toJson(QJsonDocument::Compact)));
    QWebEngineScript script;
    script.setName(fontScriptName);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    scripts->insert(script);
}

} // namespace platform
