/*
 * Drives a screen that shows a paged table of reports. buildList() ties the table, the refresh
 * control and the binding together and asks for the first page. Later pulls and drags come back
 * through requestAllList(), which loads into m_list, and the table callbacks read their rows from
 * that same list. The binding is null until buildList() has run, so pullToRefresh() and
 * dragToGetMore() must not be called before it.
 */
#include "reports/SubmitListBase.h"

#include "columns/ItemRouter.h"
#include "scaffold/RootNavigation.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "reports/SubmitCellRule.h"
#include "reports/SubmitContentViewController.h"
#include "reports/SubmitVoicePlayer.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include <QUrl>

using namespace platform;

// The player gets a callback rather than a flag, so it can ask whether the screen is showing at
// the moment it needs to know.
SubmitListBase::SubmitListBase(SubmitPagedList::Request request, QObject *parent)
    : ViewController(parent)
    , m_list(new SubmitPagedList(std::move(request), this))
    , m_voicePlayer(new SubmitVoicePlayer([this] { return isOnScreen(); }, this))
{
}

void SubmitListBase::buildList(TopView *navigationBar, double tableHeight)
{
    // Has to be set before the request that ends this method, which already sends it.
    m_pageSize = QStringLiteral("10");
    view()->setBackgroundColor(QColor(234, 234, 234));
    m_navigationBar = navigationBar;
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    view()->addSubview(m_navigationBar);

    m_submitTable = new TableView(QRectF(0, TopView::height, Screen::width(), tableHeight), view());
    m_submitTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_submitTable->setBackgroundColor(QColor(234, 234, 234));
    m_submitTable->setDataSource(this);
    m_submitTable->setDelegate(this);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setFrame(0, 100, 50, 50);
    m_refreshControl->setTintColor(Qt::white);
    m_binding = new PagedTableBinding(m_list, m_submitTable, this);
    m_binding->setRefreshControl(m_refreshControl);
    m_binding->addLoadMoreControl();
    m_binding->setRefreshAction([this] { requestAllList(PagedListLoader::Kind::Refresh); });
    m_binding->setMoreAction([this] { requestAllList(PagedListLoader::Kind::More); });
    requestAllList(PagedListLoader::Kind::Refresh);
}

void SubmitListBase::requestAllList(PagedListLoader::Kind kind)
{
    // The fields are gathered anew for each request, so a change in what the subclass returns
    // reaches the next page. The page size goes in last and replaces a "pagesize" the subclass may
    // have set.
    QVariantMap fields = ownFields();
    fields.insert(QStringLiteral("pagesize"), m_pageSize);
    m_list->setFields(fields);
    m_list->load(kind);
}

void SubmitListBase::voiceBtnClicked(Button *button)
{
    m_voicePlayer->voiceBtnClicked(button);
}

void SubmitListBase::shiPinBtnClicked(Button *button)
{
    // The button's accessible name carries the video's address. It is percent-encoded for the
    // player, so a space in the path goes out as %20.
    const QString address = QString::fromUtf8(QUrl(button->accessibleName()).toEncoded());
    ItemRouter::play(MoviePlayerViewControllerArgs{.url = address});
}

void SubmitListBase::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_voicePlayer->viewDidDisappear();
}

int SubmitListBase::numberOfRowsInSection(TableView *, int)
{
    return int(dataArray().size());
}

TableViewCell *SubmitListBase::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // The callbacks hold a QPointer instead of this: it turns null when the screen is destroyed,
    // and a tap after that does nothing.
    QPointer<SubmitListBase> self(this);
    const SubmitCellRule::Buttons buttons{[self](Button *button) {
                                              if (self)
                                                  self->voiceBtnClicked(button);
                                          },
                                          [self](Button *button) {
                                              if (self)
                                                  self->shiPinBtnClicked(button);
                                          }};
    return SubmitCellRule::cellFor(table, dataArray(), indexPath.row, buttons);
}

double SubmitListBase::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // value() gives an empty map for a row outside the list, where at() would assert or read past
    // the end.
    return SubmitCellRule::heightOf(dataArray().value(indexPath.row));
}

void SubmitListBase::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const QVariantMap record = dataArray().value(indexPath.row);
    auto *detail = new SubmitContentViewController;
    // The ids, name and picture are set before view() is first called and before the push, so code
    // run by either finds them in place.
    detail->setResourceid(m_resourceid);
    detail->setTitleId(Values::textOf(record, QStringLiteral("id")));
    detail->setUserName(Values::textOf(record, QStringLiteral("name")));
    detail->setUserImage(Values::textOf(record, QStringLiteral("headurl")));
    detail->view()->setFrame(QRectF(0, 0, Screen::width(), Screen::height()));
    RootNavigation::push(detail);
}
