/*
 * Lists the saved favourites in a table and opens the one that is tapped. Reading goes through
 * findInfoList, which asks CollectionDao and switches the empty state on or off; its callers then
 * put the result into m_collectionData and reload the table. The table's callbacks read only
 * m_collectionData, so rows, heights and taps agree as long as a new list is followed by a reload.
 * Cell drawing and opening are left to ListCellStyle and ItemRouter.
 */
#include "reading/CollectionViewController.h"

#include "scaffold/BackRule.h"
#include "columns/ItemRouter.h"
#include "columns/ListCell.h"
#include "columns/ListCellStyle.h"
#include "reading/CollectionDao.h"

#include "util/CommonUtil.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {
// Used by findInfoList when the parameters carry no "page".
constexpr int defaultPageSize = 20;
} // namespace

CollectionViewController::CollectionViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void CollectionViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::pageBackground());
    // Kept for didSelectRow, which gives it to the router with each tap.
    m_url = ServerAddresses::portalInterface(QStringLiteral("infocontent.do"));
    m_collectionData.clear();

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->titleLabel()->setText(QStringLiteral("我的收藏"));
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &CollectionViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    // Fills the screen from the bar's lower edge down, so the two do not overlap.
    m_tableView = new TableView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height), view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Palette::pageBackground());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setFrame(0, 100, 50, 50);
    m_refreshControl->setTintColor(Qt::white);
    connect(m_refreshControl, &RefreshControl::valueChanged, this, &CollectionViewController::pullToRefresh);
    // Placed inside the table, so that it moves with the rows as they are pulled.
    m_tableView->addSubview(m_refreshControl);

    // Has to come after the table is made: an empty result shows the empty state at once, and that
    // takes its frame from the table.
    const QList<TitleEntity> list = findInfoList({{QStringLiteral("page"), QStringLiteral("20")}});
    if (!list.isEmpty()) {
        m_collectionData = list;
        m_tableView->reloadData();
    }
}

void CollectionViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

QList<TitleEntity> CollectionViewController::findInfoList(const QVariantMap &params)
{
    const QString page = Values::textOf(params, QStringLiteral("page"));
    // An empty map and a "page" of "20" both give 20. The number goes to findTitles, which still
    // returns the whole list, so 35 favourites come back as 35.
    const int pageSize = StringUtil::isEmpty(page, false) ? defaultPageSize : Values::intValue(page);
    const QList<TitleEntity> list = CollectionDao().findTitles(params, 1, pageSize);
    // The empty state follows each read, so load and pull-down need no check of their own.
    if (list.isEmpty())
        showNoFavoriteContent();
    else
        hideNoFavoriteContent();
    return list;
}

void CollectionViewController::showNoFavoriteContent()
{
    // One empty state at a time, however often the list is read empty.
    hideNoFavoriteContent();
    // Covers just the table's area and leaves the top bar, with its back button, free. The
    // background is transparent, so the table's colour shows through.
    auto *empty = new View(m_tableView->frame());
    empty->setBackgroundColor(Qt::transparent);
    // Fixed places: a picture 100 wide at 110 is centred on a screen 320 wide, as (320 - 100) / 2
    // = 110. The label below spans the real width and centres its own text.
    auto *picture = new ImageView(QRectF(110, 118, 100, 100), empty);
    picture->setImage(Image::named(QStringLiteral("no_favorite.png")));
    auto *label = new Label(QRectF(0, 250, Screen::width(), 50), empty);
    label->setText(emptyText);
    label->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080 ")));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignCenter);
    // Remembered so that hideNoFavoriteContent can find it again.
    m_noFavoritesPic = empty;
    view()->addSubview(empty);
}

void CollectionViewController::hideNoFavoriteContent()
{
    if (!m_noFavoritesPic)
        return;
    // It leaves the screen now but is deleted only when control returns to the event loop. Until
    // then the QPointer may still be set; a second call is harmless, since Qt deletes the object
    // once.
    m_noFavoritesPic->removeFromSuperview();
    m_noFavoritesPic->deleteLater();
}

void CollectionViewController::pullToRefresh()
{
    // Unlike at load, an empty result is taken over as well, so the rows of removed favourites
    // disappear.
    m_collectionData = findInfoList({});
    m_tableView->reloadData();
    // The read is finished by now, so the spinner can stop in the same call.
    m_refreshControl->endRefreshing();
}

void CollectionViewController::didSelectRow(const QList<TitleEntity> &list, int index)
{
    // Without a route for the item the tap does nothing.
    if (const auto route = ItemRouter::route(ItemRouter::favourites(m_url), list, index))
        ItemRouter::open(*route, m_makers);
}

int CollectionViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_collectionData.size());
}

TableViewCell *CollectionViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return ListCellStyle::cellFor(table, m_collectionData, indexPath.row, m_tableStyle);
}

double CollectionViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Uses the same record and table style as the cell, so that height and drawing match. The row
    // must lie within m_collectionData.
    return ListCellStyle::heightForRow(m_collectionData.at(indexPath.row), m_tableStyle, ListCellStyle::RowHeights::Favourites);
}

void CollectionViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Cleared before opening, so the row is not still marked on return.
    table->deselectRowAtIndexPath(indexPath, true);
    didSelectRow(m_collectionData, indexPath.row);
}
