#pragma once

#include <QWebEnginePage>

#include <functional>

namespace platform {

// The web engine page behind a web view: it puts every navigation to the view's question, and a
// file field's wish for files to the view's chooser, never to a desktop dialog.
class WebViewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using NavigationQuestion = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;
    using FilesQuestion = std::function<QStringList(FileSelectionMode mode, const QStringList &acceptedMimeTypes)>;

    WebViewPage(QWebEngineProfile *profile, NavigationQuestion navigation, FilesQuestion files, QObject *parent = nullptr);

signals:
    // The answer to a request of the page was one to save, which the device's web view cannot:
    // nothing is saved.
    void answerNotShown(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes) override;

private:
    NavigationQuestion m_navigation;
    FilesQuestion m_files;
};

} // namespace platform
