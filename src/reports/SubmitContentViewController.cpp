#include "reports/SubmitContentViewController.h"

#include "columns/RootNavigation.h"
#include "platform/core/Bundle.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/WebView.h"
#include "reading/ArticleCommentService.h"
#include "reading/ArticleCommentViewController.h"
#include "reports/SubmitContentPage.h"
#include "reports/SubmitPagedList.h"
#include "reports/SubmitService.h"
#include "util/CommonUtil.h"
#include "util/JsonUtil.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QUrl>

using namespace platform;

namespace {
const QColor submitContentLine(170, 170, 170);
constexpr double submitContentPanelHeight = 200;
constexpr double submitContentKeyboardHeight = 216;
const QString submitContentReportKind = QStringLiteral("2");

QString submitContentLettersLeft(int letters)
{
    return QStringLiteral("还可以输入%1字").arg(letters);
}
} // namespace

SubmitContentViewController::SubmitContentViewController(QObject *parent)
    : ViewController(parent)
{
}

void SubmitContentViewController::viewDidLoad()
{
    requestText();
    requestCommentList();
    const double width = Screen::width();
    const double height = Screen::height();
    view()->setBackgroundColor(Qt::white);

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->background()->setBackgroundColor(QColor(49, 104, 183));
    m_navigationBar->titleLabel()->setText(QStringLiteral("加载中..."));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SubmitContentViewController::actionBack);
    view()->addSubview(m_navigationBar);

    m_webview = new WebView(QRectF(0, TopView::height, width, height - TopView::height - 45), view());
    m_webview->setBackgroundColor(Qt::transparent);
    m_webview->setShouldStartLoad([this](const QUrl &url, WebView::NavigationType) {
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
        if (error.code == WebView::errorCancelled)
            return;
        m_hud->setMode(ProgressHud::Mode::Text);
        m_hud->setLabelText(QStringLiteral("网络不给力"));
        m_hud->show(true);
        hideHudSoon();
    });

    m_backgroundButton = new Button(QRectF(0, 0, width, height), view());
    m_backgroundButton->setBackgroundColor(QColor(57, 57, 57, qRound(0.8 * 255)));
    m_backgroundButton->setHidden(true);
    connect(m_backgroundButton, &Button::touchUpInside, this, &SubmitContentViewController::backgroundButtonAction);

    m_commentButton = new Button(QRectF(5, height - 35, width - 10, 30), view());
    m_commentButton->setBackgroundColor(Qt::white);
    m_commentButton->layer()->setCornerRadius(10);
    m_commentButton->layer()->setBorderWidth(0.5);
    m_commentButton->layer()->setBorderColor(submitContentLine);
    m_commentButton->setTitle(QStringLiteral(" 点击撰写评论"));
    m_commentButton->setTitleColor(CommonUtil::colorWithHexString(QStringLiteral("#808080 ")));
    m_commentButton->setTitleFont(Font::systemFontOfSize(16));
    m_commentButton->setContentHorizontalAlignment(Qt::AlignLeft);
    m_commentButton->setTitleEdgeInsets(QMarginsF(10, 0, 0, 0));
    connect(m_commentButton, &Button::touchUpInside, this, &SubmitContentViewController::addCommentAction);

    auto *separator = new View(QRectF(0, height - 40, width, 0.5), view());
    separator->setBackgroundColor(submitContentLine);

    m_commentView = new View(QRectF(0, height, width, submitContentPanelHeight), view());
    m_commentView->setBackgroundColor(QColor(241, 241, 241));
    m_commentTextView = new TextView(QRectF(15, 44, width - 30, 100), m_commentView);
    m_commentTextView->setBackgroundColor(Qt::white);
    m_commentTextView->setFont(Font::systemFontOfSize(15));
    m_commentTextView->layer()->setBorderWidth(0.5);
    m_commentTextView->layer()->setBorderColor(submitContentLine);
    m_commentTextView->setDidChange([this](TextView *) { textViewDidChange(); });
    m_commentLable = new Label(QRectF(15, 146, 200, 15), m_commentView);
    m_commentLable->setFont(Font::systemFontOfSize(14));
    m_commentLable->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080 ")));
    m_commentLable->setText(submitContentLettersLeft(mostLetters));
    auto *title = new Label(QRectF(110, 12, 100, 20), m_commentView);
    title->setFont(Font::systemFontOfSize(18));
    title->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    title->setTextAlignment(Qt::AlignCenter);
    title->setText(QStringLiteral("写评论"));
    auto *cancel = new Button(QRectF(5, 8, 30, 30), m_commentView);
    cancel->layer()->setCornerRadius(15);
    cancel->setImageNamed(QStringLiteral("navbar_icon_cancel_active_2x.png"));
    connect(cancel, &Button::touchUpInside, this, &SubmitContentViewController::backgroundButtonAction);
    auto *send = new Button(QRectF(width - 35, 8, 30, 30), m_commentView);
    send->layer()->setCornerRadius(15);
    send->setImageNamed(QStringLiteral("navbar_icon_submit_active_2x.png"));
    connect(send, &Button::touchUpInside, this, &SubmitContentViewController::determineButtonAction);

    m_hud = new ProgressHud(view());
    view()->addSubview(m_hud);
}

void SubmitContentViewController::requestText()
{
    SubmitService(this).requestContent({{QStringLiteral("infoid"), m_titleId}}, [this](const QString &replyText) {
        const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
        m_contentTextDic = reply ? reply->toMap() : QVariantMap();
        if (!m_contentTextDic.isEmpty())
            createText(m_contentTextDic);
    }, {});
}

void SubmitContentViewController::requestCommentList()
{
    ArticleCommentService(this).requestArticleCommenList(
        {{QStringLiteral("titleid"), m_titleId}, {QStringLiteral("page"), QStringLiteral("10")}, {QStringLiteral("ctype"), submitContentReportKind}},
        [this](const QString &replyText) {
            const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
            if (reply && !reply->toMap().isEmpty())
                m_commentListArray = SubmitPagedList::rowsOf(*reply);
            if (!m_commentListArray.isEmpty() && !m_contentTextDic.isEmpty())
                createText(m_contentTextDic);
        },
        {});
}

void SubmitContentViewController::createText(const QVariantMap &detail)
{
    m_page = SubmitContentPage::compose(detail, m_commentListArray, m_userName, m_userImage);
    const QString base = Bundle::pathForResource(QStringLiteral("110"), QStringLiteral("html"));
    m_webview->loadHTMLString(SubmitContentPage::javaScript() + m_page,
                              base.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + base));
    hideHudSoon();
    emit pageComposed();
}

void SubmitContentViewController::hideHudSoon()
{
    Dispatch::afterDelay(0.5, this, [this] {
        if (m_hud)
            m_hud->hide(true);
    });
}

void SubmitContentViewController::addCommentAction()
{
    QRectF raised = m_commentView->frame();
    raised.moveTop(Screen::height() - (submitContentPanelHeight + submitContentKeyboardHeight));
    ViewAnimation::move(m_commentView, raised, 0.4);
    m_commentTextView->becomeFirstResponder();
    m_backgroundButton->setHidden(false);
    m_backgroundButton->raise();
    m_commentView->raise();
    setLettersLeft(mostLetters);
}

void SubmitContentViewController::backgroundButtonAction()
{
    ViewAnimation::move(m_commentView, QRectF(0, Screen::height(), Screen::width(), submitContentPanelHeight), 0.3);
    m_backgroundButton->setHidden(true);
    m_commentTextView->resignFirstResponder();
}

void SubmitContentViewController::textViewDidChange()
{
    setLettersLeft(std::max(0, mostLetters - int(m_commentTextView->text().size())));
}

void SubmitContentViewController::setLettersLeft(int letters)
{
    m_lastLetterNum = letters;
    m_commentLable->setText(submitContentLettersLeft(letters));
}

void SubmitContentViewController::determineButtonAction()
{
    const QString text = m_commentTextView->text();
    if (text.isEmpty()) {
        showMessage(QStringLiteral("请输入评论内容"));
        return;
    }
    if (text.size() > mostLetters) {
        showMessage(QStringLiteral("最多输入140字"));
        return;
    }
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->show(true);
    m_lgname = SubmitService::filerId();
    ArticleCommentService(this).requestArticleCommenSubmit(
        {{QStringLiteral("context"), text},
         {QStringLiteral("resourceid"), m_resourceid},
         {QStringLiteral("ctype"), submitContentReportKind},
         {QStringLiteral("lgname"), m_lgname},
         {QStringLiteral("titleid"), m_titleId}},
        [this](const QString &replyText) {
            m_hud->hide(true);
            const QVariantMap reply = JsonUtil::jsonStringToObject(replyText).value_or(QVariant()).toMap();
            if (reply.value(QStringLiteral("result")).toString() != QLatin1String("true")) {
                showMessage(QStringLiteral("评论失败"));
                return;
            }
            if (reply.value(QStringLiteral("autoaudit")).toString() == QLatin1String("true")) {
                showMessage(QStringLiteral("评论成功"));
                requestCommentList();
            } else {
                showMessage(QStringLiteral("评论成功,待审核"));
            }
            m_commentTextView->setText(QString());
            backgroundButtonAction();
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
    comments->setResourceid(m_resourceid);
    comments->setTitleid(m_titleId);
    comments->setCtype(submitContentReportKind);
    RootNavigation::push(comments);
}

void SubmitContentViewController::actionBack()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
