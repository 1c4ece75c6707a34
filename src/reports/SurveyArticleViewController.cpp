/*
 * Shows one item's text as an HTML page, from the store if it is there and from the server
 * otherwise. A stored page goes straight to show; a reply passes through loadData, which composes,
 * shows and stores it. The store holds the finished page, so a change to composePage does not
 * reach items already stored.
 */
#include "reports/SurveyArticleViewController.h"

#include "reading/BaseInfoPageLocalStorage.h"
#include "reports/SurveyServer.h"

#include "platform/core/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "widgets/Palette.h"

using namespace platform;

SurveyArticleViewController::SurveyArticleViewController(QObject *parent)
    : ViewController(parent)
{
}

void SurveyArticleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::pageBackground());
    m_webView = new WebView(QRectF(0, 0, Screen::width(), Screen::height() - 44));
    m_webView->setBackgroundColor(Palette::pageBackground());
    view()->addSubview(m_webView);
    // This comes last because a stored page is shown within the call and needs the web view. The
    // item has to be set before the view loads, since its id is read here.
    requsetURL();
}

void SurveyArticleViewController::requsetURL()
{
    const QString id = m_dataObject.solicitationID.value_or(QString());
    if (const std::optional<QString> stored = BaseInfoPageLocalStorage().infoText(id)) {
        show(*stored);
        return;
    }
    SurveyServer(this).requestSurveyArticle(
        {{QStringLiteral("solicitationId"), id}},
        [this](const SurveyTextReply &reply) { loadData(reply); }, {});
}

void SurveyArticleViewController::loadData(const SurveyTextReply &reply)
{
    const QString page = composePage(reply.title, reply.content);
    show(page);
    // The key must be the one requsetURL looks up, or the page would be fetched again on each
    // visit.
    BaseInfoPageLocalStorage().saveInfoText(page, m_dataObject.solicitationID.value_or(QString()));
}

void SurveyArticleViewController::show(const QString &page)
{
    // The page is noted even while there is no web view, so shownPage() does not depend on one.
    m_shownPage = page;
    if (m_webView)
        m_webView->loadHTMLString(page);
}

QString SurveyArticleViewController::composePage(const QString &title, const QString &content)
{
    // Only the title has its own size and colour, 20px and #333333; the content takes the body's
    // 16px and #888888 unless its own markup says otherwise.
    const QString text = QStringLiteral("<span style='font-size:20px;color:#333333;'>") + title + QStringLiteral("</span><br><br>") + content;
    const QString body = QStringLiteral("&nbsp<div align='left' style='margin-top: 0px;padding-right: 15px; padding-left: 15px; "
                                        "position: relative;  width: inherit;'>")
        + text + QStringLiteral("</font></div>");
    // The max-width rule holds pictures to 290px: one 600px wide is drawn at 290, one 200px wide
    // keeps its width.
    return QStringLiteral("<html><meta name='viewport' content='width=device-width; initial-scale=1.0; maximum-scale=1.0;'><head>"
                          "<style type=\"text/css\">"
                          "body {background-color: transparent;font-family: 'DODARAR';margin-top: -10px;margin-left: 0px;"
                          "margin-right: 0px;line-height: 27px;color: #888888;font-size: 16px;word-wrap: break-word;overflow: hidden;}"
                          "img {border: 1px solid #eee;}"
                          "a {color: #888888;text-decoration: none;font-size: 16;}"
                          ".hr1 {height: 1px;border: none;border-top: 1px solid #dcdcdc;}"
                          "</style></head><style>img {max-width: 290px;width:expression(this.width > 260 ? '260px' : this.width+'px');"
                          "overflow:hidden;} </style></head><body>")
        + body + QStringLiteral("</body></html>");
}
