#pragma once

#include <QWebEnginePage>

#include <functional>

namespace platform {

// The web engine page behind a web view: it puts every navigation to the view's question.
class WebViewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using NavigationQuestion = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    WebViewPage(QWebEngineProfile *profile, NavigationQuestion question, QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    NavigationQuestion m_question;
};

} // namespace platform
