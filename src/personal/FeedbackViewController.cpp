/*
 * Shows a form for writing an opinion above a table of opinions, and reacts to two notifications,
 * one with the outcome of a submission and one with the list. The table draws its rows from
 * m_datasOfFeed, which the list notification refills before the table reloads. The login id is
 * read from the stored user information when the view loads and goes into the message that
 * actionSubmit builds.
 */
#include "personal/FeedbackViewController.h"

#include "personal/CommentCell.h"
#include "personal/FeedbackForm.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "util/LocalStorage.h"
#include "util/VostraneUtil.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

using namespace platform;

FeedbackViewController::FeedbackViewController(QObject *parent)
    : ViewController(parent)
{
}

FeedbackViewController::~FeedbackViewController()
{
    // The observers' steps capture this controller, so they must be gone before it is; a later
    // notification would otherwise call into a destroyed object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void FeedbackViewController::viewDidLoad()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, submitNotification, nullptr, [this](const Notification &notification) { submitSuccess(notification.object); });
    center.addObserver(this, listNotification, nullptr,
                       [this](const Notification &notification) { responseFeedbackList(notification.object); });

    const double w = Screen::width();
    view()->setBackgroundColor(Qt::white);
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("bt_wc.png"));
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->titleLabel()->setText(tr("意见反馈"));
    m_navigationBar->setBackgroundColor(Palette::alertRed());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &FeedbackViewController::actionBack);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &FeedbackViewController::actionSubmit);
    view()->addSubview(m_navigationBar);

    // The form is a local that ends with this method, so the controls needed later are copied into
    // members.
    const FeedbackForm form(view(), Font::fontWithName(QStringLiteral("DODARAR"), 15));
    m_feedbacktText = form.feedbacktText;
    m_feedbacktTextPlaceholder = form.feedbacktTextPlaceholder;
    m_contactText = form.contactText;
    m_feedbacktText->setDidChange([this](TextView *textView) {
        // The hint is shown and hidden through its text: the first character typed empties the
        // label, and deleting the last one brings the hint back.
        m_feedbacktTextPlaceholder->setText(textView->text().isEmpty() ? FeedbackForm::hint : QString());
    });
    m_contactText->setShouldReturn([](TextField *field) { return field->resignFirstResponder(); });

    m_theTable = new TableView(QRectF(0, form.bottom(), w, Screen::height() - form.bottom()), view());
    m_theTable->setBackgroundColor(Palette::feedbackGrey());
    // No lines are drawn until a list with rows arrives, so the empty table stays plain.
    m_theTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_theTable->setDelegate(this);
    m_theTable->setDataSource(this);

    const std::optional<QVariant> information = PropertyList::read(LocalStorage().userInformationPath());
    // Without readable user information m_loginid is left as it was.
    if (information)
        m_loginid = Values::textOf(information->toMap(), QStringLiteral("loginid"));
}

void FeedbackViewController::actionBack()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void FeedbackViewController::alert(const QString &title, const QString &message)
{
    auto *view = new AlertView(title, message, tr("确定"));
    // The screen answers the alert's taps, and does nothing with them.
    view->setClickedButtonAtIndex([](AlertView *, int) {});
    view->show();
    // An alert still without a parent after show() has nothing that would delete it. deleteLater
    // puts the deletion off until control is back in the event loop.
    if (!view->parent())
        view->deleteLater();
}

void FeedbackViewController::actionSubmit()
{
    // The network comes first, so without a connection the check for an empty opinion is not
    // reached.
    if (!VostraneUtil::alterNoNetWork())
        return;
    // Only the opinion is required; the contact may be left empty.
    if (m_feedbacktText->text().isEmpty()) {
        alert(QString(), tr("输入不能为空"));
        return;
    }
    // Nothing in the system takes the message: it is built and kept, never sent.
    m_message = {{QStringLiteral("feedBack"), m_feedbacktText->text()},
                 {QStringLiteral("contact"), m_contactText->text()},
                 {QStringLiteral("userLoginName"), m_loginid}};
}

void FeedbackViewController::submitSuccess(const QVariant &object)
{
    // An object that is no map converts to an empty one, has no "operate" and so counts as a
    // failure. Both fields are cleared on success alone, which leaves the user's text in place for
    // another try.
    if (object.toMap().value(QStringLiteral("operate")) == QVariant(QStringLiteral("success"))) {
        m_feedbacktText->setText(QString());
        m_contactText->setText(QString());
        alert(tr("提交成功"), tr(" 谢谢您的反馈！"));
        return;
    }
    alert(tr("提交失败"), tr(" 提交失败！"));
}

void FeedbackViewController::responseFeedbackList(const QVariant &object)
{
    // Each list replaces the one before. An object that is no list empties the table, and an entry
    // that is no map still takes a row, with no content.
    m_datasOfFeed.clear();
    for (const QVariant &opinion : object.toList())
        m_datasOfFeed.append(opinion.toMap());
    // Once switched on, the lines stay, even if a later list is empty.
    if (!m_datasOfFeed.isEmpty())
        m_theTable->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    // Must follow the refill, because the row count and the cells are read from m_datasOfFeed.
    m_theTable->reloadData();
    m_feedbacktText->resignFirstResponder();
    m_contactText->resignFirstResponder();
}

int FeedbackViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_datasOfFeed.size());
}

TableViewCell *FeedbackViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<CommentCell *>(table->dequeueReusableCellWithIdentifier(CommentCell::identifier));
    // Reached when the table has no cell to reuse, or one of another type.
    if (!cell)
        cell = new CommentCell(TableViewCell::Style::Default, CommentCell::identifier);
    cell->textLabel()->setText(QString());
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // A reused cell still holds its former opinion, so the text is set every time. The row is a
    // valid index as long as the table is reloaded after each change of the list.
    cell->contentLabel()->setText(Values::textOf(m_datasOfFeed.at(indexPath.row), QStringLiteral("infoContent")));
    cell->userNameLabel()->setText(tr("您的反馈"));
    return cell;
}

double FeedbackViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 50;
}

void FeedbackViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Takes the highlight off again at once; a tap on a row has no other effect.
    table->deselectRowAtIndexPath(indexPath, true);
}
