/*
 * Carries a questionnaire from request to submitted answers, using a web view as the form. Loading
 * the view requests the questions, whose reply fills m_HTMLDataArray; the page is composed from
 * that list and loaded with a base URL that lets it find its script. The submit button asks the
 * page for the answers as one string, which goes to the server together with m_surveyId. Each
 * stage continues in the callback of the one before, so the bar, the web view and the id must be
 * in place before the first request.
 */
#include "reports/OnlineWebViewController.h"

#include "reports/OnlineArticleViewController.h"
#include "reports/OnlineServer.h"
#include "util/GuideLocalStorage.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

#include <QFileInfo>
#include <QTimer>

using namespace platform;

namespace {

// Builds one question as an outer table: a title row, a row with the choice kind and total, and a
// nested table with one row per answer. The hidden input carries the question's id and type into
// the page. A missing total leaves its cell empty.
QString questionBlock(const OnlineHTMLEntity &question)
{
    // Everything other than "1" is drawn as multiple choice here; composePage lets only "1" and
    // "2" through.
    const bool single = question.type == QLatin1String("1");
    QString block = QStringLiteral("<table align=\"center\" width=\"99%\" border=\"0\" cellpadding=\"7\" cellspacing=\"0\">"
                                   "<tr><td colspan=\"2\"align=\"left\"bgcolor=\"#FFFFFF\">"
                                   "<font class=\"btfont\">")
        + question.titieName + QStringLiteral("</font><input type=\"hidden\" name=\"titleid\" id=\"titleid\" value=\"")
        + question.titieId + QStringLiteral("\" value2=\"") + question.type + QStringLiteral("\"/></td></tr>")
        + QStringLiteral("<tr><td width=\"50%\"align=\"left\"bgcolor=\"#FFFFFF\"class=\"bk\">")
        + (single ? QStringLiteral("单选") : QStringLiteral("多选")) + QStringLiteral("</td>")
        + QStringLiteral("<td align=\"right\"bgcolor=\"#FFFFFF\"class=\"bk\">") + question.total.value_or(QString())
        + QStringLiteral("</td></tr>") + QStringLiteral("<tr><td colspan=\"2\"align=\"center\"bgcolor=\"#FFFFFF\">")
        + (single ? QStringLiteral("<table width=\"98%\" cellpadding='7' cellspacing='0' border=\"0\">")
                  : QStringLiteral("<table width=\"98%\"cellpadding='7' cellspacing='0' border=\"0\">"));
    // The name attribute is left open on purpose: the loop appends the question id and closes the
    // quote. Question "7" gives inputs named "radio7" or "chk7". Sharing one name per question is
    // what makes radio buttons exclude each other within it and not across questions.
    const QString input = single ? QStringLiteral("<input type=\"radio\" name=\"radio") : QStringLiteral("<input type=\"checkbox\"name=\"chk");
    for (const QVariant &value : question.answerArray) {
        const QVariantMap answer = value.toMap();
        block += QStringLiteral("<tr><td align=\"left\"class=\"bk\">") + Values::textOf(answer, QStringLiteral("answerTitle"))
            + QStringLiteral("</td>") + QStringLiteral("<td width=\"50\"align=\"center\"valign=\"middle\"class=\"bk\">") + input
            + question.titieId + QStringLiteral("\" value=\"") + Values::textOf(answer, QStringLiteral("answerId"))
            + QStringLiteral("\"/></td></tr>");
    }
    // Closes the answer table first, then the cell, row and outer table opened at the top of the
    // block.
    return block + QStringLiteral("</table></td></tr></table><br>");
}

} // namespace

OnlineWebViewController::OnlineWebViewController(QObject *parent)
    : ViewController(parent)
{
}

void OnlineWebViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Replies are appended to this list, so it has to start empty; questions set before the view
    // loads are dropped here.
    m_HTMLDataArray.clear();
    m_surveyId = QStringLiteral("1001011");

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("onlineSubmit.png"));
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("网上调查"));
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &OnlineWebViewController::extraButtonAction);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &OnlineWebViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);
    view()->setBackgroundColor(Palette::pageBackground());

    m_webView = new WebView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height));
    m_webView->setBackgroundColor(Palette::pageBackground());
    view()->addSubview(m_webView);
    // Comes last because the reply handlers load the page into m_webView.
    requsetJsonData();
}

// Both the success path and an unusable reply end in organizationHTML, the latter with whatever
// the list already holds. Other failures load nothing and leave the web view as it was.
void OnlineWebViewController::requsetJsonData()
{
    OnlineServer(this).requestOnlineHTML(
        {{QStringLiteral("surveyId"), m_surveyId}},
        [this](const OnlineQuestionsReply &reply) {
            // Appends rather than replaces: calling this method twice without clearing the list
            // would show the questions twice.
            m_HTMLDataArray += reply.questions;
            organizationHTML();
        },
        [this](const Failure &failure) {
            // A reply without questions still shows the form's frame.
            if (failure.isUnusableReply())
                organizationHTML();
        });
}

void OnlineWebViewController::organizationHTML()
{
    m_webView->loadHTMLString(composePage(m_HTMLDataArray), scriptBase());
}

QString OnlineWebViewController::composePage(const QList<OnlineHTMLEntity> &questions)
{
    QString page = QStringLiteral(
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
        "<head><meta http-equiv=\"Content-Type\"content=\"text/html; charset=utf-8\"/><meta name=\"viewport\"content=\"width=device-width, "
        "initial-scale=1.0, maximum-scale=1.0, minimum-scale=1.0, user-scalable=no\"/><script src=\"getcheckvalue.js\" "
        "type=\"text/javascript\"></script>"
        "<style type=\"text/css\">.bk{BORDER-bottom:rgb(255,255,255)1px groove;}body{color:#333333;font-size:16px;}"
        ".btfont{font-size:18px;font-weight:bold;}</style></head>"
        "<body bgcolor=\"#eeeeee\">");
    // Questions keep the order of the list; one whose type is neither "1" nor "2" is left out of
    // the page without notice.
    for (const OnlineHTMLEntity &question : questions) {
        if (question.type == QLatin1String("1") || question.type == QLatin1String("2"))
            page += questionBlock(question);
    }
    return page + QStringLiteral("</p></body></html>");
}

// Turns the script's resource path into a folder URL. A path of ":/web/getcheckvalue.js" would
// give "qrc:/web/". The trailing slash matters: without it the last folder would be taken for a
// file name and dropped when the page's relative script address is resolved.
QUrl OnlineWebViewController::scriptBase()
{
    const QString script = Bundle::pathForResource(QStringLiteral("getcheckvalue"), QStringLiteral("js"));
    return QUrl(QStringLiteral("qrc") + QFileInfo(script).path() + QLatin1Char('/'));
}

void OnlineWebViewController::extraButtonAction()
{
    // The answers arrive through a callback, by which time the controller may be gone; the guarded
    // pointer then drops them.
    m_webView->stringByEvaluatingJavaScriptFromString(QStringLiteral(" getinputvalues()"), [self = QPointer(this)](const QString &answers) {
        if (self)
            self->submit(answers);
    });
}

void OnlineWebViewController::submit(const QString &answers)
{
    OnlineServer(this).requestOnlineSubmit(
        {{QStringLiteral("result"), OnlineServer::submissionText(m_surveyId, answers)}},
        [this](const PostAnswerReply &reply) {
            // The server's message is shown whether or not it accepted the answers; only a result
            // of exactly "success" goes on to the results.
            showMessage(reply.message);
            if (reply.result == QLatin1String("success"))
                QTimer::singleShot(1000, this, &OnlineWebViewController::pushToOnlineArticle);
        },
        [this](const Failure &failure) {
            // An answer that says nothing readable shows an empty message.
            showMessage(failure.isUnusableReply() ? QString() : QStringLiteral("网络问题，提交失败"));
        });
}

// Reads all markers, adds one and writes the whole map back, because the file holds the markers of
// every questionnaire. With no stored state it starts from an empty map, and marking the same id
// again leaves a single entry.
bool OnlineWebViewController::markAnswered(const QString &surveyId)
{
    const GuideLocalStorage storage;
    const QString path = storage.userInformationPath();
    if (path.isNull())
        return false;
    QVariantMap markers = storage.getOnlineState().value_or(QVariantMap());
    markers.insert(surveyId, answeredValue);
    return PropertyList::write(path, markers);
}

void OnlineWebViewController::pushToOnlineArticle()
{
    // Marked before the navigation check, so the questionnaire counts as answered even when there
    // is no navigation controller to show the results. A failed write does not hold the results
    // back.
    markAnswered(m_surveyId);
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *results = new OnlineArticleViewController;
    // Tells the results screen that it was reached from the form, before it is pushed.
    results->setBackToViewController(OnlineArticleViewController::fromForm);
    navigation->pushViewController(results, true);
}

void OnlineWebViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void OnlineWebViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}
