#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace platform {

// The web views' own address space: HTML strings handed to a web view and the fonts installed
// with the application, served under one origin so that pages reach the fonts without CORS.
class WebViewSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static QByteArray scheme() { return QByteArrayLiteral("webview"); }
    // Must run before the first web engine object exists; the library does it at start-up.
    static void registerScheme();

    explicit WebViewSchemeHandler(QObject *parent = nullptr);

    // The address under which the page is served, as the content type, until forget() is told
    // its owner.
    QUrl addPage(const void *owner, const QByteArray &data, const QUrl &baseURL, const QByteArray &contentType);
    // What a page address stands for: its base address, or about:blank without one.
    QUrl shownUrl(const QUrl &pageUrl) const;
    void forget(const void *owner);

    static QUrl fontUrl(const QString &family);
    void addFont(const QString &family, const QString &path);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    struct Page
    {
        const void *owner;
        QByteArray data;
        QUrl baseURL;
        QByteArray contentType;
    };

    QHash<QString, Page> m_pages;
    QHash<QString, QString> m_fonts;
    quint64 m_nextPage = 1;
};

} // namespace platform
