/*
 * Shows one report with its comments in a web view and sends new comments. The report request and
 * the comment request run independently and meet in m_contentTextDic and m_commentListArray: each
 * reply stores its part, and createText builds the page from both. Without the report's detail no
 * page is composed. An accepted comment that needs no approval leads back to requestCommentList,
 * and so to a fresh page. The ids, the filer's name and the picture must be set before the view
 * loads, because loading starts the requests.
 */
#include "reports/SubmitContentViewController.h"

#include "scaffold/RootNavigation.h"
#include "platform/core/Bundle.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "reading/ArticleCommentService.h"
#include "reading/ArticleCommentViewController.h"
#include "reading/CommentComposer.h"
#include "reports/SubmitContentPage.h"
#include "reports/SubmitService.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QUrl>

using namespace platform;

namespace {
// Goes out as "ctype" with the list request and the submission, and to the comment screen, so that
// all three mean the same set of comments.
const QString reportKind = QStringLiteral("2");
} // namespace

SubmitContentViewController::SubmitContentViewController(QObject *parent)
    : ViewController(parent)
{
}

void SubmitContentViewController::viewDidLoad()
{
    // Both requests start before the views are built, and their replies use m_webview, so no reply
    // may be delivered until this method has returned.
    requestText();
    requestCommentList();
    const double width = Screen::width();
    const double height = Screen::height();
    view()->setBackgroundColor(Qt::white);

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("加载中..."));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SubmitContentViewController::actionBack);
    view()->addSubview(m_navigationBar);

    // The 45 left free at the foot of the screen is the room for the comment box.
    m_webview = new WebView(QRectF(0, TopView::height, width, height - TopView::height - 45), view());
    m_webview->setBackgroundColor(Qt::transparent);
    m_webview->setShouldStartLoad([this](const QUrl &url, WebView::NavigationType) {
        // The comparison needs the form with the closing slash, since the web view reports the
        // address that way. Returning false for it stops the load, so the report is still there
        // when the user comes back; other addresses load as usual.
        if (url.toString() != SubmitContentPage::sentinelAsLoaded)
            return true;
        actionComment();
        return false;
    });
    connect(m_webview, &WebView::didStartLoad, this, [this] { m_navigationBar->titleLabel()->setText(QStringLiteral("加载中...")); });
    connect(m_webview, &WebView::didFinishLoad, this, [this] {
        m_navigationBar->titleLabel()->setText(QStringLiteral("提问详情"));
        hideHudSoon();
    });
    connect(m_webview, &WebView::didFailLoad, this, [this](const WebView::Error &error) {
        m_navigationBar->titleLabel()->setText(QStringLiteral("加载失败"));
        // A cancelled load is no network trouble, so it gets no message.
        if (error.code == WebView::errorCancelled)
            return;
        m_hud->setMode(ProgressHud::Mode::Text);
        m_hud->setLabelText(QStringLiteral("网络不给力"));
        m_hud->show(true);
        hideHudSoon();
    });

    m_composer = new CommentComposer(view(), this);
    connect(m_composer, &CommentComposer::sendTapped, this, &SubmitContentViewController::determineButtonAction);

    m_hud = new ProgressHud(view());
    view()->addSubview(m_hud);
}

// Only an unusable reply clears the detail; after another kind of failure the one already held
// stays, and later comments can still be composed with it.
void SubmitContentViewController::requestText()
{
    SubmitService(this).requestContent(
        {{QStringLiteral("infoid"), m_titleId}},
        [this](const SubmitDetailReply &reply) {
            // The detail is stored first, because a comment reply that comes later looks here to
            // see whether there is a page to renew. Comments that came earlier are already in
            // m_commentListArray and go into this page.
            m_contentTextDic = reply.detail;
            if (!m_contentTextDic.isEmpty())
                createText(m_contentTextDic);
        },
        [this](const Failure &failure) {
            // An answer without a detail leaves the page without one.
            if (failure.isUnusableReply())
                m_contentTextDic.clear();
        });
}

void SubmitContentViewController::requestCommentList()
{
    ArticleCommentService(this).requestArticleCommenList(
        {{QStringLiteral("titleid"), m_titleId}, {QStringLiteral("page"), QStringLiteral("10")}, {QStringLiteral("ctype"), reportKind}},
        [this](const CommentListReply &reply) {
            // The new list replaces the old one. If the report is not there yet, the list just
            // waits for it; an empty list does not renew the page. A failed request has no step,
            // so the page stays as it is.
            m_commentListArray = reply.items;
            if (!m_commentListArray.isEmpty() && !m_contentTextDic.isEmpty())
                createText(m_contentTextDic);
        },
        {});
}

void SubmitContentViewController::createText(const QVariantMap &detail)
{
    // m_page is kept without the script, which is put in front only for loading.
    m_page = SubmitContentPage::compose(detail, m_commentListArray, m_userName, m_userImage);
    // The address of 110.html serves as the base against which the page's relative picture names
    // are resolved. A Qt resource path such as ":/x/110.html" becomes the URL "qrc:/x/110.html".
    const QString base = Bundle::pathForResource(QStringLiteral("110"), QStringLiteral("html"));
    m_webview->loadHTMLString(SubmitContentPage::javaScript() + m_page,
                              base.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + base));
    hideHudSoon();
    emit pageComposed();
}

void SubmitContentViewController::hideHudSoon()
{
    // The indicator may be gone when the half second is over; m_hud is a QPointer and then reads
    // as null.
    Dispatch::afterDelay(0.5, this, [this] {
        if (m_hud)
            m_hud->hide(true);
    });
}

void SubmitContentViewController::determineButtonAction()
{
    // A non-empty refusal is the reason the composer will not send, and it is shown in place of
    // sending.
    if (const QString refusal = m_composer->refusal(); !refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    const QString text = m_composer->text();
    // The mode is set again, because a failed page load leaves the indicator in text mode.
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->show(true);
    // The filer's id is fetched at each send, not kept from the time the page was loaded.
    m_lgname = SubmitService::filerId();
    ArticleCommentService(this).requestArticleCommenSubmit(
        {{QStringLiteral("context"), text},
         {QStringLiteral("resourceid"), m_resourceid},
         {QStringLiteral("ctype"), reportKind},
         {QStringLiteral("lgname"), m_lgname},
         {QStringLiteral("titleid"), m_titleId}},
        [this](const CommentPostReply &reply) {
            m_hud->hide(true);
            // Returning here skips clear(), so the typed text stays in the box for another try; a
            // failed request leaves it there too.
            if (!reply.accepted) {
                showMessage(QStringLiteral("评论失败"));
                return;
            }
            // The list is asked for again only when the comment is approved at once; one that
            // still awaits approval just gets a message saying so.
            if (reply.autoaudit) {
                showMessage(QStringLiteral("评论成功"));
                requestCommentList();
            } else {
                showMessage(QStringLiteral("评论成功,待审核"));
            }
            m_composer->clear();
        },
        [this](const Failure &) {
            m_hud->hide(true);
            showMessage(QStringLiteral("评论失败"));
        });
}

void SubmitContentViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}

void SubmitContentViewController::actionComment()
{
    auto *comments = new ArticleCommentViewController;
    // The comment screen gets the same ids and kind as this page's own requests before it is
    // pushed, so it opens on this report's comments.
    comments->setResourceid(m_resourceid);
    comments->setTitleid(m_titleId);
    comments->setCtype(reportKind);
    RootNavigation::push(comments);
}

void SubmitContentViewController::actionBack()
{
    // Outside a navigation stack there is no controller to pop, and the button does nothing.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
