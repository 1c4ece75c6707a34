#include "platform/ui/WebViewPage.h"

#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace platform {

namespace {
// What the page's load waits for; the page's own exchanges (fetch, XMLHttpRequest, a ping) and
// its favicon never hold it.
bool holdsTheLoad(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeSubResource:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
        return true;
    default:
        return false;
    }
}

// Sees every request of the page once the profile's own interceptor has.
class PartRequests : public QWebEngineUrlRequestInterceptor
{
public:
    explicit PartRequests(WebViewPage *page)
        : QWebEngineUrlRequestInterceptor(page)
        , m_page(page)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!holdsTheLoad(info.resourceType()))
            return;
        // This engine asks on the page's thread, where the refused parts live.
        if (m_page->refuses(info.requestUrl())) {
            info.block(true);
            return;
        }
        const QWebEngineUrlRequestInfo::ResourceType type = info.resourceType();
        emit m_page->partRequested(info.requestUrl(),
                                   type == QWebEngineUrlRequestInfo::ResourceTypeScript || type == QWebEngineUrlRequestInfo::ResourceTypeStylesheet);
    }

private:
    WebViewPage *m_page;
};
} // namespace

WebViewPage::WebViewPage(QWebEngineProfile *profile, NavigationQuestion navigation, FilesQuestion files, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_navigation(std::move(navigation))
    , m_files(std::move(files))
{
    setUrlRequestInterceptor(new PartRequests(this));
}

void WebViewPage::refuseParts(const QList<QUrl> &parts)
{
    for (const QUrl &part : parts)
        m_refused.insert(partKey(part));
}

QString WebViewPage::partKey(const QUrl &part)
{
    return part.toString(QUrl::FullyEncoded | QUrl::RemoveFragment);
}

bool WebViewPage::refuses(const QUrl &part) const
{
    return !m_refused.isEmpty() && m_refused.contains(partKey(part));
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
