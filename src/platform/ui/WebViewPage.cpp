#include "platform/ui/WebViewPage.h"

namespace platform {

WebViewPage::WebViewPage(QWebEngineProfile *profile, NavigationQuestion question, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_question(std::move(question))
{
}

bool WebViewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_question(url, type, isMainFrame);
}

} // namespace platform
