#include "platform/ui/WebViewPage.h"

#include "platform/net/EngineNetworkLayer.h"

#include <QAuthenticator>

namespace platform {

WebViewPage::WebViewPage(QWebEngineProfile *profile, NavigationQuestion navigation, FilesQuestion files, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_navigation(std::move(navigation))
    , m_files(std::move(files))
{
    // Only the layer of this run asks: any other proxy gets nothing.
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, [](const QUrl &, QAuthenticator *authenticator, const QString &proxyHost) {
        const EngineNetworkLayer &layer = EngineNetworkLayer::shared();
        if (proxyHost != QLatin1String("127.0.0.1") || layer.port() == 0)
            return;
        authenticator->setUser(layer.user());
        authenticator->setPassword(layer.password());
    });
}

bool WebViewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_navigation(url, type, isMainFrame);
}

QStringList WebViewPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes)
{
    Q_UNUSED(oldFiles);
    return m_files(mode, acceptedMimeTypes);
}

} // namespace platform
