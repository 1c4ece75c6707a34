#include "platform/ui/WebViewPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

WebViewPage::WebViewPage(QWebEngineProfile *profile, NavigationQuestion question, FormPosted posted, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_question(std::move(question))
    , m_posted(std::move(posted))
{
}

QString WebViewPage::formPostMarker()
{
    return QStringLiteral("webview-form-post:");
}

bool WebViewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_question(url, type, isMainFrame);
}

void WebViewPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                           const QString &sourceID)
{
    if (!message.startsWith(formPostMarker())) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
        return;
    }
    const QJsonObject post = QJsonDocument::fromJson(message.mid(formPostMarker().size()).toUtf8()).object();
    FormPost form{QUrl(post.value(QStringLiteral("action")).toString()), post.value(QStringLiteral("multipart")).toBool(), {}};
    const QJsonArray fields = post.value(QStringLiteral("fields")).toArray();
    for (const QJsonValue &field : fields)
        form.fields.append({field.toArray().at(0).toString(), field.toArray().at(1).toString()});
    // Any script of the page can write to the console: only a post to a web server is sent.
    const QString scheme = form.action.scheme();
    if (form.action.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        m_posted(form);
}

} // namespace platform
