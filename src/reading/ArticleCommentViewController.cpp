/*
 * Runs the comment screen: a paged table of comments, praise for single comments and a composer
 * for new ones. The comment list holds the rows, the binding carries its pages into the table, and
 * cells are filled from the list whenever the table asks. Praise shows in the cell first and
 * reaches the list only when the server agrees; a failure fills the row again from the list. A new
 * comment goes to the server alone and is not put into the list here.
 */
#include "reading/ArticleCommentViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/PagedTableBinding.h"
#include "reading/ArticleCommentCell.h"
#include "reading/ArticleCommentService.h"
#include "reading/CommentComposer.h"
#include "reading/CommentWriter.h"
#include "reading/PraiseButtonLook.h"
#include "reading/PraiseService.h"

#include "util/PentharUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

const QString postFailed = QStringLiteral("评论失败");

} // namespace

ArticleCommentViewController::ArticleCommentViewController(QObject *parent)
    : ViewController(parent)
    , m_commentList(new ArticleCommentList(this))
{
}

bool ArticleCommentViewController::isGettingmore() const
{
    // The end of the list counts as loading too, so a caller that checks this before asking for
    // more stays quiet in both cases. The binding is made in viewDidLoad, hence the check for
    // null.
    return m_noMoreComments || (m_binding && m_binding->isGettingMore());
}

QString ArticleCommentViewController::commentid() const
{
    // Without an anchor this is "0", the value the first page is asked with.
    return m_commentList->anchor().value(QStringLiteral("commentid"), QStringLiteral("0")).toString();
}

void ArticleCommentViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::LightContent);
}

void ArticleCommentViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::pageBackground());
    // Has to come before buildTable, which reads the page size for the load-more rule, and before
    // the refresh, which posts it.
    m_commentList->setPage(QStringLiteral("20"));
    m_praiseType = QStringLiteral("3");
    buildTopBar();
    buildTable();

    m_composer = new CommentComposer(view(), this);
    connect(m_composer, &CommentComposer::sendTapped, this, &ArticleCommentViewController::determineButtonAction);

    m_HUD = new ProgressHud(view());
    m_HUD->setYOffset(-50);
    view()->addSubview(m_HUD);

    // Comes last, so that the table, the binding and its callbacks are in place when the first
    // page arrives.
    m_commentList->refresh();
}

void ArticleCommentViewController::buildTopBar()
{
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("文章评论"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ArticleCommentViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);
}

void ArticleCommentViewController::buildTable()
{
    m_commentListTableView = new TableView(QRectF(0, TopView::height, Screen::width(), Screen::height() - 104));
    m_commentListTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_commentListTableView->setBackgroundColor(Palette::pageBackground());
    m_commentListTableView->setDataSource(this);
    m_commentListTableView->setDelegate(this);
    view()->addSubview(m_commentListTableView);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setTintColor(Qt::white);

    m_binding = new PagedTableBinding(m_commentList, m_commentListTableView, this);
    m_binding->setRefreshControl(m_refreshControl);
    // The comments' "加载中..." starts at the left of its frame.
    m_binding->loadMoreAtLastRow(Values::intValue(page()), [](double width) { return PagedTableBinding::loadingFooter(width, Qt::AlignLeft); });
    m_binding->pageShown = [this](PagedListLoader::Kind kind, bool changed) {
        // A further page that changes nothing marks the end of the list. Only a refresh that
        // brings a change takes the mark back; an unchanged one leaves it as it is.
        if (kind == PagedListLoader::Kind::More && !changed)
            m_noMoreComments = true;
        else if (kind == PagedListLoader::Kind::Refresh && changed)
            m_noMoreComments = false;
    };
    // A failed list changes no comment, and loading more may start again.
    m_binding->failed = [this](PagedListLoader::Kind, const Failure &) { m_noMoreComments = false; };
}

void ArticleCommentViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

int ArticleCommentViewController::numberOfRowsInSection(TableView *, int)
{
    return int(commentData().size());
}

double ArticleCommentViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The 90 covers what the cell places around the text: 60 above it, a gap of 5, the client line
    // of 15 and 10 below. A text 40 high makes a row of 130. The cell measures with the same
    // function, and the two must stay in step or the views overrun the row.
    return PentharUtil::calculateHeightOfLabelWithLableText(commentData().at(indexPath.row).context.value_or(QString())) + 90;
}

bool ArticleCommentViewController::shouldHighlightRowAtIndexPath(TableView *, const IndexPath &)
{
    return false;
}

TableViewCell *ArticleCommentViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // This call is what lets the binding load the next page. Once the end is reached it is
    // skipped, or scrolling to the last row would ask the server again and again.
    if (!m_noMoreComments)
        m_binding->cellRequested(indexPath.row);
    // A reused cell still holds another comment, so fillCell has to set each view and mark anew,
    // with empty text where a field is absent.
    auto *cell = qobject_cast<ArticleCommentCell *>(table->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = new ArticleCommentCell(TableViewCell::Style::Default, cellIdentifier, indexPath.row);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    fillCell(cell, indexPath.row);
    return cell;
}

void ArticleCommentViewController::fillCell(ArticleCommentCell *cell, int row)
{
    const ArticleCommentEntity &comment = commentData().at(row);
    cell->setTag(row);
    ArticleCommentCellDelegate delegate;
    // The weak pointer turns a tap into nothing if the cell outlives this controller.
    delegate.changePraiseView = [self = QPointer(this)](FireworksButton *button) {
        if (self)
            self->changePraiseView(button);
    };
    cell->setDelegate(delegate);
    cell->setIsgood(comment.isgood.value_or(QString()));
    const QString name = comment.name.value_or(QString());
    // A name of blanks only counts as missing, while any other name is shown untrimmed.
    cell->userNameLable()->setText(name.trimmed().isEmpty() ? QStringLiteral("游客") : name);
    cell->infotimeLable()->setText(PentharUtil::stringFromIntervalSinceNow(Values::longLongValue(comment.infotime.value_or(QString()))));
    cell->addressLable()->setText(comment.address.value_or(QString()));
    cell->contentLable()->setText(comment.context.value_or(QString()));
    cell->goodNumberLable()->setText(comment.goodnum.value_or(QString()));
    cell->headImageView()->setImageWithURL(QUrl(comment.nameimage.value_or(QString())), Image::named(QStringLiteral("defaulthead.png")));
    // A missing mark looks unpraised here, yet the cell takes a tap only when the mark is "false".
    PraiseButtonLook::showPraised(cell->fireWorkButton(), cell->isgood() == QLatin1String("true"));
    const QString client = comment.clienttype.value_or(QString());
    cell->phoneLable()->setText(client == QLatin1String("3")   ? QStringLiteral("来自安卓客户端")
                                : client == QLatin1String("2") ? QStringLiteral("来自ios客户端")
                                                               : QString());
    // Has to follow the texts, since the frames depend on the comment's height. It also clears the
    // cell's tap flag, so a row refilled after a failed praise can be tapped again.
    cell->layoutSubviews();
}

void ArticleCommentViewController::refillRow(int row)
{
    // A row that has no cell in the table needs nothing: it is filled from the list when the table
    // next asks for it.
    if (auto *cell = qobject_cast<ArticleCommentCell *>(m_commentListTableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0))))
        fillCell(cell, row);
}

void ArticleCommentViewController::changePraiseView(FireworksButton *button)
{
    // The tag is the row at the time of the last layout. If a refresh has since cut the list from
    // 40 rows to 20, a tag of 25 points past the end and is dropped.
    const int row = button->tag();
    if (row < 0 || row >= commentData().size())
        return;
    const ArticleCommentEntity &comment = commentData().at(row);
    if (comment.isgood == QStringLiteral("true"))
        return;
    // Copied, because the reference into the list may no longer hold when the answer comes.
    const QString commentid = comment.commentid.value_or(QString());
    // The comment is itself the thing praised, so its id travels as "titleid". The button is held
    // weakly, as the table may have deleted it before the answer; it then arrives as null. A
    // failed request ends the same way as a reply without praise.
    PraiseService(this).requestPraise(
        {{QStringLiteral("titleid"), commentid}, {QStringLiteral("type"), m_praiseType}, {QStringLiteral("resourceid"), resourceid()}},
        [this, commentid, button = QPointer(button)](const PraiseReply &reply) { praiseAnswered(commentid, button, reply.praised); },
        [this, commentid, button = QPointer(button)](const Failure &) { praiseAnswered(commentid, button, false); });
}

void ArticleCommentViewController::praiseAnswered(const QString &commentid, FireworksButton *button, bool praised)
{
    // The rows may have been refreshed meanwhile: the comment is found by its id.
    const QList<ArticleCommentEntity> &comments = commentData();
    const auto found = std::find_if(comments.cbegin(), comments.cend(),
                                    [&commentid](const ArticleCommentEntity &comment) { return comment.commentid == commentid; });
    // A comment tapped at row 3 is found at row 5 if two newer ones have come in above it. One
    // that has left the list gives -1, and then no row is touched.
    const int row = found == comments.cend() ? -1 : int(found - comments.cbegin());
    if (!praised) {
        showMessage(QStringLiteral("网络原因点赞失败！"));
        // The row's raised count goes back to the comment's.
        if (row >= 0)
            refillRow(row);
        return;
    }
    if (row >= 0) {
        // A reference into the list itself, so the new mark and count are still there when the row
        // is filled again after scrolling.
        ArticleCommentEntity &comment = m_commentList->rowAt(row);
        comment.isgood = QStringLiteral("true");
        // Arrives at the number the cell already shows: the tap raised its label from "12" to
        // "13", and the comment follows now. That is why the row is not refilled here.
        comment.goodnum = QString::number(Values::intValue(comment.goodnum.value_or(QString())) + 1);
    }
    // The button may show another comment by now.
    if (button && button->tag() == row)
        PraiseButtonLook::playPraise(button);
    showMessage(QStringLiteral("赞+1"));
}

void ArticleCommentViewController::determineButtonAction()
{
    // The composer's refusal is the message to show, and an empty one means the text may be sent.
    // The check stands before the progress display, which would otherwise stay up after the early
    // return.
    if (const QString refusal = m_composer->refusal(); !refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    const QString text = m_composer->text();
    // Each way out of the request has to hide this again: posted() does it first thing, the
    // failure step on its own.
    m_HUD->show(true);
    // Without a known city the comment goes out with an empty address rather than being held back.
    m_address = PentharUtil::getLocationCity().value_or(QString());
    m_lgname = CommentWriter::loginId();
    // The service itself is a temporary. The controller is passed as the owner, so the steps,
    // which use it directly, do not run once it is gone.
    ArticleCommentService(this).requestArticleCommenSubmit(
        {{QStringLiteral("context"), text},
         {QStringLiteral("resourceid"), resourceid()},
         {QStringLiteral("ctype"), ctype()},
         {QStringLiteral("lgname"), m_lgname},
         {QStringLiteral("address"), m_address},
         {QStringLiteral("titleid"), titleid()}},
        [this](const CommentPostReply &reply) { posted(reply); },
        [this](const Failure &) {
            m_HUD->hide(true);
            showPostFailure();
        });
}

void ArticleCommentViewController::posted(const CommentPostReply &reply)
{
    m_HUD->hide(true);
    // The server answered but did not take the comment. The text stays in the composer, as it does
    // after a failed request, so the user can send it again.
    if (!reply.accepted) {
        showPostFailure();
        return;
    }
    // Without autoaudit the comment still waits for approval, and the message says so. The list is
    // not refreshed in either case, so the new comment does not appear at once.
    showMessage(reply.autoaudit ? QStringLiteral("评论成功") : QStringLiteral("评论成功,待审核"));
    m_composer->clear();
}

void ArticleCommentViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}

void ArticleCommentViewController::showPostFailure()
{
    QVAlertView().showTextInView(view(), postFailed, 0, -50);
}
