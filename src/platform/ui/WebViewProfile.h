#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QUrl>

class QWebEngineProfile;

namespace platform {

class WebViewSchemeHandler;

// What the web views of the process share: the URL cache, the cookie storage and the fonts
// installed with the application (every page can name them in font-family).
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

    // The cookies that a request for the address would carry.
    QList<QNetworkCookie> cookiesForURL(const QUrl &url) const;
    void deleteCookie(const QNetworkCookie &cookie);

    // Makes the font file usable in pages under the family name. Fonts of the bundle are
    // installed under their file names ("DODARAR.ttf" as "DODARAR") when the profile is made.
    void installFont(const QString &family, const QString &path);

private:
    WebViewProfile();
    void installBundleFonts();
    void updateFontScript();

    QWebEngineProfile *m_profile;
    WebViewSchemeHandler *m_handler;
    QList<QNetworkCookie> m_cookies;
    QStringList m_fontFamilies;
};

} // namespace platform
