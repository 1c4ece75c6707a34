#include "columns/BaseInfoTableViewController.h"

#include "columns/BaseBannerViewController.h"

#include "columns/ItemRouter.h"
#include "columns/ListCell.h"
#include "columns/ListCellStyle.h"
#include "columns/ListFailureMessage.h"
#include "columns/ReadMark.h"
#include "scaffold/PagedTableBinding.h"

#include "util/ServerAddresses.h"

#include "platform/core/Screen.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

using namespace platform;

BaseInfoTableViewController::BaseInfoTableViewController(const ScreenMakers &makers, const QRectF &frame, const QString &resourceId,
                                                         const QString &orderType, const QString &pageSize,
                                                         bool haveArtical, int articalStyle, const QString &articalUrl,
                                                         const std::optional<QString> &tableListUrl,
                                                         const QString &tableStyle,
                                                         const BaseInfoTableViewControllerDelegate &delegate,
                                                         NavigationController *navigation, QObject *parent)
    : BaseInfoTableViewController(makers, frame, resourceId, orderType, pageSize, haveArtical, articalStyle, articalUrl, tableListUrl,
                                  tableStyle, delegate, navigation, nullptr, parent)
{
}

BaseInfoTableViewController::BaseInfoTableViewController(const ScreenMakers &makers, const QRectF &frame, const QString &resourceId,
                                                         const QString &orderType, const QString &pageSize,
                                                         bool haveArtical, int articalStyle, const QString &articalUrl,
                                                         const std::optional<QString> &tableListUrl,
                                                         const QString &tableStyle,
                                                         const BaseInfoTableViewControllerDelegate &delegate,
                                                         NavigationController *navigation, PagedList<TitleEntity> *pages,
                                                         QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
    , m_tableViewFrame(frame)
    , m_resourceId(resourceId)
    , m_orderType(orderType)
    , m_pageSize(pageSize)
    , m_haveArtical(haveArtical)
    , m_articalStyle(articalStyle)
    , m_articalUrl(articalUrl)
    , m_tableListUrl(tableListUrl)
    , m_tableStyle(tableStyle)
    , m_delegate(delegate)
    , m_navigation(navigation)
    , m_articles(pages ? nullptr : new InfoListLoader(resourceId, orderType, pageSize, tableListUrl, this))
    , m_list(pages ? pages : m_articles)
{
    m_list->setParent(this);
}

void BaseInfoTableViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    initStart();
}

void BaseInfoTableViewController::initStart()
{
    buildTable();
    if (m_commontype == QLatin1String("2")) {
        auto *banner = new BaseBannerViewController(m_bannerid, QStringLiteral("1"), QStringLiteral("6"),
                                                    ServerAddresses::portalInterface(QStringLiteral("infolist.do")), this);
        banner->setBannerFrame(QRectF(0, 0, Screen::width(), 205));
        BaseBannerViewControllerDelegate bannerDelegate;
        bannerDelegate.BannerPicTap = [this](const QList<TitleEntity> &list, int index) { BannerPicTap(list, index); };
        banner->setDelegate(bannerDelegate);
        m_tableView->setTableHeaderView(banner->view());
    }

    if (!m_tableListUrl || !m_articles)
        return;
    if (m_articles->readCachedPage())
        m_tableView->reloadData();
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void BaseInfoTableViewController::buildTable()
{
    view()->setFrame(m_tableViewFrame);

    m_tableView = new TableView(QRectF(0, 0, Screen::width(), m_tableViewFrame.height()), view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(QColor::fromRgbF(0.9333, 0.9333, 0.9333));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);

    m_binding = new PagedTableBinding(m_list, m_tableView, this);
    m_binding->addLoadMoreControl();
    m_loadMoreControl = m_tableView->findChild<LoadMoreControl *>();
    m_refreshControl = new RefreshControl;
    m_refreshControl->setTintColor(Qt::lightGray);
    m_binding->setRefreshControl(m_refreshControl);
    // A list may answer a pull or a drag itself, or hand it to its delegate.
    m_binding->setRefreshAction([this] { pullToRefresh(); });
    m_binding->setMoreAction([this] { dragToGetMore(); });
    m_binding->failed = [this](PagedListLoader::Kind, const Failure &failure) { ListFailureMessage::show(view(), failure); };
}

void BaseInfoTableViewController::requestInfoList(PagedListLoader::Kind kind)
{
    m_list->load(kind);
}

void BaseInfoTableViewController::pullToRefresh()
{
    // Only a list of kind "2" owns a banner, made when its view loaded.
    if (auto *banner = findChild<BaseBannerViewController *>(QString(), Qt::FindDirectChildrenOnly))
        banner->requestInfoList();
    if (!m_tableListUrl && m_delegate.pullToRefresh)
        m_delegate.pullToRefresh();
    else
        requestInfoList(PagedListLoader::Kind::Refresh);
}

void BaseInfoTableViewController::dragToGetMore()
{
    if (!m_tableListUrl && m_delegate.dragToGetMore)
        m_delegate.dragToGetMore();
    else
        requestInfoList(PagedListLoader::Kind::More);
}

void BaseInfoTableViewController::didSelectRow(const QList<TitleEntity> &list, int index)
{
    openItem(ItemRouter::infoList(m_articalUrl, m_resourceName), list, index);
}

void BaseInfoTableViewController::BannerPicTap(const QList<TitleEntity> &list, int index)
{
    openItem(ItemRouter::banner(m_articalUrl, m_resourceName), list, index);
}

void BaseInfoTableViewController::openItem(const ItemRouter::Copy &copy, const QList<TitleEntity> &list, int index)
{
    const auto route = ItemRouter::route(copy, list, index);
    if (!route)
        return;
    MenuNavigationDelegate opener;
    opener.scanningInfoListViewControllerIsReadWithCurrentNum = [self = QPointer(this)](int row) {
        if (self)
            self->scanningInfoListViewControllerIsReadWithCurrentNum(row);
    };
    ItemRouter::open(*route, m_makers, opener);
}

void BaseInfoTableViewController::scanningInfoListViewControllerIsReadWithCurrentNum(int row)
{
    if (row < 0 || row >= tableDataList().size())
        return;
    ReadMark::markRead(m_list->rowAt(row));
    if (!m_tableView)
        return;
    auto *cell = qobject_cast<ListCell *>(m_tableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    if (cell && ListCellStyle::showsReadMark(cell->reuseIdentifier()))
        cell->setCellData(tableDataList(), row);
}

void BaseInfoTableViewController::scrollTableViewToCurrentCell(int row)
{
    m_tableView->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::Middle, false);
}

int BaseInfoTableViewController::numberOfRowsInSection(TableView *, int)
{
    return int(tableDataList().size());
}

TableViewCell *BaseInfoTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return ListCellStyle::cellFor(table, tableDataList(), indexPath.row, m_tableStyle);
}

double BaseInfoTableViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return ListCellStyle::heightForRow(tableDataList().at(indexPath.row), m_tableStyle, ListCellStyle::RowHeights::Measured);
}

void BaseInfoTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    didSelectRow(tableDataList(), indexPath.row);
}
