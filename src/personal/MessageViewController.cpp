#include "personal/MessageViewController.h"

#include "columns/ItemRouter.h"
#include "columns/ListCell.h"
#include "columns/ListCellStyle.h"
#include "personal/MessageList.h"
#include "personal/MessgaDao.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "scaffold/PagedTableBinding.h"
#include "util/CommonUtil.h"
#include "util/Console.h"
#include "widgets/Palette.h"
#include "widgets/TimedMessage.h"
#include "widgets/TopView.h"

#include <utility>

using namespace platform;

MessageViewController::MessageViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
    , m_list(new MessageList(QStringLiteral("20"), this))
{
}

const QList<TitleEntity> &MessageViewController::meesageArray() const
{
    return m_list->rows();
}

QString MessageViewController::type() const
{
    return m_list->type().isEmpty() ? QStringLiteral("1") : m_list->type();
}

QString MessageViewController::time() const
{
    return m_list->anchor().value(QStringLiteral("sendtime")).toString();
}

QString MessageViewController::pageSize() const
{
    return m_list->pageSize();
}

QString MessageViewController::flag() const
{
    return m_list->stamp();
}

void MessageViewController::viewDidLoad()
{
    const double w = Screen::width();
    const double h = Screen::height();
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("消息中心"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &MessageViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    m_tableView = new TableView(QRectF(0, TopView::height, w, h - TopView::height), view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Palette::pageBackground());

    m_binding = new PagedTableBinding(m_list, m_tableView, this);
    m_binding->setMoreAction([this] { requestInfoList(PagedListLoader::Kind::More); });
    m_binding->pageShown = [this](PagedListLoader::Kind kind, bool) { pageShown(kind); };
    m_binding->failed = [this](PagedListLoader::Kind, const Failure &) { requestFailed(); };
    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setTintColor(Qt::white);
    m_binding->setRefreshControl(m_refreshControl);

    if (m_list->readCachedPage())
        m_tableView->reloadData();
    requestInfoList(PagedListLoader::Kind::Refresh);
    m_binding->addLoadMoreControl();
}

LoadMoreControl *MessageViewController::loadMoreControl() const
{
    return m_tableView ? m_tableView->findChild<LoadMoreControl *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MessageViewController::leftButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void MessageViewController::pullToRefresh()
{
    m_binding->pullToRefresh();
}

void MessageViewController::dragToGetMore()
{
    m_binding->dragToGetMore();
}

void MessageViewController::requestInfoList(PagedListLoader::Kind kind)
{
    // Without a message shown there is no older one to page from.
    m_moreAsRefresh = kind == PagedListLoader::Kind::More && meesageArray().isEmpty();
    if (kind == PagedListLoader::Kind::More && !m_moreAsRefresh)
        m_list->more();
    else
        m_list->refresh();
}

void MessageViewController::pageShown(PagedListLoader::Kind kind)
{
    if (kind != PagedListLoader::Kind::Refresh)
        return;
    if (meesageArray().isEmpty())
        showNoFavoriteContent();
    else
        hideNoFavoriteContent();
    // A further page asked for with nothing shown came back as a refresh.
    if (std::exchange(m_moreAsRefresh, false))
        m_binding->endGetMore(false);
}

void MessageViewController::requestFailed()
{
    hideNoFavoriteContent();
    TimedMessage::show(view(), QStringLiteral("请求超时"), 1.5);
}

void MessageViewController::showNoFavoriteContent()
{
    if (m_noFavoritesPic)
        return;
    m_noFavoritesPic = new View(m_tableView->frame(), view());
    m_noFavoritesPic->setBackgroundColor(Qt::transparent);
    auto *picture = new ImageView(QRectF(110, 118, 100, 100), m_noFavoritesPic);
    picture->setImageNamed(QStringLiteral("message_nodata.png"));
    auto *label = new Label(QRectF(0, 250, Screen::width(), 50), m_noFavoritesPic);
    label->setText(QStringLiteral("还没有推送消息"));
    label->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080 ")));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignCenter);
    m_noFavoritesPic->show();
}

void MessageViewController::hideNoFavoriteContent()
{
    if (m_noFavoritesPic)
        m_noFavoritesPic->deleteLater();
    m_noFavoritesPic = nullptr;
}

int MessageViewController::numberOfRowsInSection(TableView *, int)
{
    return int(meesageArray().size());
}

TableViewCell *MessageViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = ListCellStyle::reuseIdentifier(meesageArray().at(indexPath.row), tableStyle());
    auto *cell = qobject_cast<ListCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = ListCellStyle::makeCell(identifier);
    cell->setCellData(meesageArray(), indexPath.row);
    return cell;
}

double MessageViewController::heightForRow(const TitleEntity &record, const QString &tableStyle)
{
    return ListCellStyle::heightForRow(record, tableStyle, ListCellStyle::RowHeights::ByCell);
}

double MessageViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return heightForRow(meesageArray().at(indexPath.row), tableStyle());
}

void MessageViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    didSelectRow(meesageArray(), indexPath.row);
}

void MessageViewController::didSelectRow(const QList<TitleEntity> &list, int index)
{
    const auto route = ItemRouter::route(ItemRouter::messageCentre(), list, index);
    if (!route)
        return;
    MenuNavigationDelegate opener;
    opener.scanningInfoListViewControllerIsReadWithCurrentNum = [self = QPointer(this)](int row) {
        if (self)
            self->scanningInfoListViewControllerIsReadWithCurrentNum(row);
    };
    ItemRouter::open(*route, m_makers, opener);
}

void MessageViewController::scanningInfoListViewControllerIsReadWithCurrentNum(int index)
{
    if (index < 0 || index >= meesageArray().size())
        return;
    TitleEntity &message = m_list->rowAt(index);
    const QString read = QStringLiteral("YES");
    if (message.strInfoIsRead != read) {
        message.strInfoIsRead = read;
        if (!MessgaDao().doUpdate(message))
            Console::write(QStringLiteral("TitleDAO doUpdate exception:%1").arg(QStringLiteral("the read mark was not stored")));
    }
    auto *cell = qobject_cast<ListCell *>(m_tableView->cellForRowAtIndexPath(IndexPath::forRow(index, 0)));
    if (cell && ListCellStyle::showsReadMark(cell->reuseIdentifier()))
        cell->setCellData(meesageArray(), index);
}
