/*
 * Combines a feedback form with a paged list of the opinions already sent. The form's text goes
 * through actionSubmit to BaseFeedService, and submitted clears the form or shows the portal's
 * refusal. The list runs separately: FeedList holds the rows, PagedTableBinding drives refresh and
 * load-more, and the table methods read the rows by index. Both parts report problems through
 * showOffsetMessage, and a successful submission does not reload the list.
 */
#include "personal/BaseFeedbackViewController.h"

#include "personal/BaseFeedService.h"
#include "personal/CommentCell.h"
#include "personal/FeedList.h"
#include "personal/FeedbackForm.h"
#include "personal/LoginDao.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "scaffold/PagedTableBinding.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

// The list is made here and not in viewDidLoad, so datasOfFeed can be called before the view has
// loaded.
BaseFeedbackViewController::BaseFeedbackViewController(QObject *parent)
    : ViewController(parent)
    , m_feedList(new FeedList(this))
{
}

BaseFeedbackViewController::~BaseFeedbackViewController() = default;

QList<QVariantMap> BaseFeedbackViewController::datasOfFeed() const
{
    return m_feedList->rows();
}

void BaseFeedbackViewController::viewDidLoad()
{
    const double w = Screen::width();
    const double h = Screen::height();
    view()->setBackgroundColor(Qt::white);
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("onlineSubmit.png"));
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->titleLabel()->setText(tr("意见反馈"));
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &BaseFeedbackViewController::actionBack);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &BaseFeedbackViewController::actionSubmit);
    view()->addSubview(m_navigationBar);

    const FeedbackForm form(view(), Font::systemFontOfSize(14));
    // The form object is local to this method; the pointers taken from it are what the handlers
    // below and actionSubmit work with later.
    m_feedbacktText = form.feedbacktText;
    m_feedbacktTextPlaceholder = form.feedbacktTextPlaceholder;
    m_contactText = form.contactText;
    m_feedbacktText->setShouldChangeTextInRange(
        [this](TextView *textView, TextRange range, const QString &text) { return textViewShouldChangeTextInRange(textView, range, text); });
    // The placeholder is a separate view, so it is switched by hand: hidden when editing begins,
    // shown again when editing ends with no text.
    m_feedbacktText->setDidBeginEditing([this](TextView *) { m_feedbacktTextPlaceholder->setHidden(true); });
    m_feedbacktText->setDidEndEditing([this](TextView *textView) {
        if (textView->text().isEmpty())
            m_feedbacktTextPlaceholder->setHidden(false);
    });
    m_contactText->setShouldChangeCharactersInRange(&BaseFeedbackViewController::textFieldShouldChangeCharactersInRange);

    // The table takes what the form leaves: with a form ending at 250 on a screen 568 high, it
    // starts at 250 and is 318 high.
    const double tableTop = form.bottom();
    m_theTable = new TableView(QRectF(0, tableTop, w, h - tableTop), view());
    m_theTable->setBackgroundColor(Palette::feedbackGrey());
    m_theTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_theTable->setDelegate(this);
    m_theTable->setDataSource(this);
    m_binding = new PagedTableBinding(m_feedList, m_theTable, this);
    // The kind is dropped, so a failed refresh and a failed load-more give the same message. The
    // handler is set before refresh() below so that it also covers the first request.
    m_binding->failed = [this](PagedListLoader::Kind, const Failure &failure) { listFailed(failure); };
    m_binding->addLoadMoreControl();
    m_refreshControl = new RefreshControl;
    m_refreshControl->setTintColor(Qt::lightGray);
    m_binding->setRefreshControl(m_refreshControl);

    m_feedList->refresh();
}

bool BaseFeedbackViewController::textViewShouldChangeTextInRange(TextView *textView, TextRange range, const QString &text)
{
    const QString current = textView->text();
    // The length the text would have after the edit: 6 characters with 3 selected and 4 pasted
    // give 6 - 3 + 4 = 7. QString counts UTF-16 units, so an emoji usually counts as two or more.
    if (current.size() - range.length + text.size() <= longestOpinion)
        return true;
    // Too long: the selection goes, and nothing of what was typed or pasted comes in.
    textView->setText(current.left(range.location) + current.mid(range.location + range.length));
    // The text was already set above: "abcdef" with 3 characters selected from position 2 became
    // "abf". Returning true would let the rejected input in after all.
    return false;
}

bool BaseFeedbackViewController::textFieldShouldChangeCharactersInRange(TextField *textField, TextRange range, const QString &string)
{
    // A deletion passes without a count, so a contact that is already too long can still be
    // shortened.
    if (string.isEmpty())
        return true;
    // An edit that is too long is refused as a whole and the field keeps its selected text,
    // whereas the opinion field drops its selection.
    return textField->text().size() - range.length + string.size() <= longestContact;
}

void BaseFeedbackViewController::actionBack()
{
    // A set callback takes over the whole way back; the controller is then not popped here, and
    // the callback has to leave the page itself.
    if (m_delegate.backToViewController) {
        m_delegate.backToViewController();
        return;
    }
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void BaseFeedbackViewController::showOffsetMessage(const QString &text)
{
    QVAlertView().showTextInView(view(), text, 0, -50);
}

void BaseFeedbackViewController::actionSubmit()
{
    const QString opinion = m_feedbacktText->text();
    if (StringUtil::isEmpty(opinion, true)) {
        showOffsetMessage(QStringLiteral("请先输入意见"));
        return;
    }
    QString name = LoginDao().getUserName();
    // Without a usable name, "loginname" is posted empty; cellForRowAtIndexPath shows such an
    // opinion under the name 游客.
    if (StringUtil::isEmpty(name, true))
        name = QString();
    // The field itself is cleared, not just the posted value, so the page shows what is being
    // sent. A contact is optional; only the opinion is required.
    if (StringUtil::isEmpty(m_contactText->text(), true))
        m_contactText->setText(QString());
    // The controller is both the owner of the request and the object the callbacks use, so the
    // request must not outlive it.
    BaseFeedService(this).requsetSubmitFeed(
        {{QStringLiteral("content"), opinion}, {QStringLiteral("contact"), m_contactText->text()}, {QStringLiteral("loginname"), name}},
        [this](const ResultReply &reply) { submitted(reply); },
        [this](const Failure &failure) {
            // A refusal or a reply that does not parse carries no message of its own.
            showOffsetMessage(failure.isUnusableReply() ? QString() : QStringLiteral("提交失败"));
        });
}

void BaseFeedbackViewController::submitted(const ResultReply &reply)
{
    if (reply.accepted) {
        QVAlertView().showInView(view(), QStringLiteral("提交意见成功"));
        // The text is cleared before the focus is given up, because the end-editing handler brings
        // the placeholder back only when it finds the field empty.
        m_feedbacktText->setText(QString());
        m_contactText->setText(QString());
        m_contactText->resignFirstResponder();
        m_feedbacktText->resignFirstResponder();
        return;
    }
    // After a refusal the form keeps its text, so the user can correct it and send it again.
    showOffsetMessage(reply.message);
}

void BaseFeedbackViewController::pullToRefresh()
{
    m_binding->pullToRefresh();
}

void BaseFeedbackViewController::dragToGetMore()
{
    m_binding->dragToGetMore();
}

void BaseFeedbackViewController::listFailed(const Failure &failure)
{
    // A refusal or a reply that is no JSON object says nothing.
    if (!failure.isUnusableReply())
        showOffsetMessage(QStringLiteral("获取意见列表失败"));
}

int BaseFeedbackViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_feedList->rows().size());
}

TableViewCell *BaseFeedbackViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<CommentCell *>(table->dequeueReusableCellWithIdentifier(CommentCell::identifier));
    if (!cell)
        cell = new CommentCell(TableViewCell::Style::Default, CommentCell::identifier);
    const QVariantMap &opinion = m_feedList->rows().at(indexPath.row);
    cell->contentLabel()->setText(Values::textOf(opinion, QStringLiteral("content")));
    // toLongLong gives 0 for a creation time that is missing or not a whole number, and the label
    // is then worked out from 0.
    cell->timeLabel()->setText(PentharUtil::stringFromIntervalSinceNow(FeedList::createtimeOf(opinion).toLongLong()));
    const QString name = Values::textOf(opinion, QStringLiteral("loginname"));
    cell->userNameLabel()->setText(StringUtil::isEmpty(name, true) ? QStringLiteral("游客") : name);
    return cell;
}

double BaseFeedbackViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Measures the same "content" text that cellForRowAtIndexPath puts in the cell. If one of them
    // changes its source, the row height no longer fits the text.
    return CommentCell::heightForContent(Values::textOf(m_feedList->rows().at(indexPath.row), QStringLiteral("content")));
}

platform::RefreshControl *BaseFeedbackViewController::refreshControl() const
{
    return m_refreshControl;
}

platform::LoadMoreControl *BaseFeedbackViewController::loadMoreControl() const
{
    // The control is not kept in a member but looked up by type among the table's direct children;
    // the empty name matches any object name. Before the table exists the answer is null, so
    // callers must check it.
    return m_theTable ? m_theTable->findChild<LoadMoreControl *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
