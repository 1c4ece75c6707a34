#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QObject>
#include <QUrl>

class QWebEngineProfile;

namespace platform {

class WebViewSchemeHandler;

// What the web views of the process share: the URL cache, the cookie storage, the fonts
// installed with the application (every page can name them in font-family) and the settings:
// PDF documents show in the engine's own viewer. Every request of a page goes where the
// network layer's AddressResolver sends it, through the layer under the engine
// (EngineNetworkLayer), which the engine is started with. The engine shows none of its own error pages. It
// runs in Chinese: the texts it draws into pages (validation bubbles, date fields, the file
// chooser) are Chinese, and its requests ask for Chinese pages.
class WebViewProfile : public QObject
{
    Q_OBJECT
public:
    static WebViewProfile &shared();

    QWebEngineProfile *profile() const { return m_profile; }
    WebViewSchemeHandler *schemeHandler() const { return m_handler; }

    void removeAllCachedResponses();
    // 0 keeps nothing from then on.
    void setCacheCapacity(int bytes);

    // The cookies of the engine's store that a request for the address would carry, by the
    // rules of Qt's cookie jar (domain, path, expiry, Secure, which loopback gets as https does);
    // those the engine keeps from other sites' requests (SameSite) are the caller's to leave out.
    QList<QNetworkCookie> cookiesForURL(const QUrl &url) const;
    void deleteCookie(const QNetworkCookie &cookie);

    // Makes the font file usable in pages under the family name. Fonts of the bundle are
    // installed under their file names ("DODARAR.ttf" as "DODARAR") when the profile is made.
    void installFont(const QString &family, const QString &path);
    // Lets pages name, by the family name, the system font that serves the language best (a
    // tag such as "zh-cn"), unless a font file was installed under that name. False when no
    // font file has the name and no system font covers the language.
    bool installFontFallback(const QString &family, const QString &language);

private:
    struct FontFace
    {
        QString family;
        // The CSS src of the face.
        QString source;
        bool fromSystem = false;
    };

    WebViewProfile();
    void installBundleFonts();
    void installTouchSelection();
    void installPageScrolling();
    void setFontFace(const FontFace &face);
    void updateFontScript();

    QWebEngineProfile *m_profile;
    WebViewSchemeHandler *m_handler;
    // What the engine's store holds, as it tells it.
    QNetworkCookieJar m_cookies;
    QList<FontFace> m_fontFaces;
};

} // namespace platform
