#pragma once

#include <QWebEnginePage>

#include <functional>

namespace platform {

// The web engine page behind a web view: it puts every navigation to the view's question, and
// hands the view the posts of its forms, which the profile's script takes from the engine.
class WebViewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using NavigationQuestion = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;
    struct FormPost
    {
        QUrl action;
        bool multipart = false;
        QList<QPair<QString, QString>> fields;
    };
    using FormPosted = std::function<void(const FormPost &post)>;

    WebViewPage(QWebEngineProfile *profile, NavigationQuestion question, FormPosted posted, QObject *parent = nullptr);

    // What the profile's script writes to the console ahead of a form's post.
    static QString formPostMarker();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    NavigationQuestion m_question;
    FormPosted m_posted;
};

} // namespace platform
