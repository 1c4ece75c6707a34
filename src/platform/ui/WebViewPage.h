#pragma once

#include <QSet>
#include <QWebEnginePage>

#include <functional>

namespace platform {

// The web engine page behind a web view: it puts every navigation to the view's question, and a
// file field's wish for files to the view's chooser, never to a desktop dialog. It tells each
// request of a part the page's load waits for (a picture, a style, a script, a frame) as it
// starts, and refuses at their start the parts it is told to, which then fail as a part whose
// time ran out does.
class WebViewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using NavigationQuestion = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;
    using FilesQuestion = std::function<QStringList(FileSelectionMode mode, const QStringList &acceptedMimeTypes)>;

    WebViewPage(QWebEngineProfile *profile, NavigationQuestion navigation, FilesQuestion files, QObject *parent = nullptr);

    // Parts at these addresses fail at once from now on, until clearRefusedParts().
    void refuseParts(const QList<QUrl> &parts);
    void clearRefusedParts() { m_refused.clear(); }
    bool refuses(const QUrl &part) const;
    // One part's address as the page and its requests both name it.
    static QString partKey(const QUrl &part);

signals:
    // A script or a style sheet is a part the page's parse or first paint may wait on.
    void partRequested(const QUrl &part, bool mayHoldThePage);
    // The answer to a request of the page was one to save, which the device's web view cannot:
    // nothing is saved.
    void answerNotShown(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes) override;

private:
    NavigationQuestion m_navigation;
    FilesQuestion m_files;
    QSet<QString> m_refused;
};

} // namespace platform
