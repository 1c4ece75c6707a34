/*
 * Passes the engine's navigation and file questions to the callbacks given at construction and
 * returns their answers unchanged.
 */
#include "platform/ui/WebViewPage.h"

namespace platform {

// Both callbacks must be non-empty, since they are called unchecked and an empty std::function
// throws.
WebViewPage::WebViewPage(QWebEngineProfile *profile, NavigationQuestion navigation, FilesQuestion files, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_navigation(std::move(navigation))
    , m_files(std::move(files))
{
}

bool WebViewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_navigation(url, type, isMainFrame);
}

QStringList WebViewPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes)
{
    // The callback never learns of files selected earlier.
    Q_UNUSED(oldFiles);
    return m_files(mode, acceptedMimeTypes);
}

} // namespace platform
