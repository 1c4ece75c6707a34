#include "columns/BaseCardListViewController.h"

#include "scaffold/BackRule.h"
#include "columns/BaseCardListBigCell.h"
#include "columns/BaseCardListHeardView.h"
#include "columns/BaseCardListImageCell.h"
#include "columns/BaseCardListtTileCell.h"
#include "columns/CardListItem.h"
#include "columns/ItemRouter.h"
#include "columns/ListFailureMessage.h"
#include "scaffold/OpenerMarkers.h"
#include "scaffold/PagedTableBinding.h"

#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

namespace {

const QSizeF headSize(306, 170);
const QSizeF itemSize(306, 90);

} // namespace

BaseCardListViewController::BaseCardListViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
    , m_loader(new CardListLoader(this))
{
}

BaseCardListViewController::SectionItems BaseCardListViewController::sectionItems(int n)
{
    if (n <= 0)
        return {0, 0, 0};
    if (n <= 4)
        return {1, n, 0};
    if (n == 5)
        return {2, 4, 1};
    if (n == 6)
        return {3, 4, 2};
    return {3, n - 2, 2};
}

TitleEntity BaseCardListViewController::changeEntity(const BaseCardEntity &item)
{
    return CardListItem::toTitle(item);
}

void BaseCardListViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(238, 238, 238));
    if (m_isNavgation) {
        buildTopBar();
        buildCollectionView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height));
    } else {
        buildCollectionView(m_viewFrame);
    }
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void BaseCardListViewController::buildTopBar()
{
    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    m_navigationBar = new TopView(std::nullopt,
                                  fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                                  std::nullopt,
                                  fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
    m_navigationBar->titleLabel()->setText(m_titleName);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    if (Button *left = m_navigationBar->leftButton())
        connect(left, &Button::touchUpInside, this, &BaseCardListViewController::leftButtonAction);
    if (Button *extra = m_navigationBar->extraButton())
        connect(extra, &Button::touchUpInside, this, &BaseCardListViewController::extraButtonAction);
    view()->addSubview(m_navigationBar);
}

void BaseCardListViewController::buildCollectionView(const QRectF &frame)
{
    auto *layout = new CollectionViewFlowLayout;
    layout->setHeaderReferenceSize(QSizeF(320, 50));
    layout->setSectionInset(QMarginsF());
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_picCollectionView = new CollectionView(frame, layout);
    m_binding = new PagedTableBinding(m_loader, m_picCollectionView, this);
    m_binding->addLoadMoreControl();
    m_loadMoreControl = m_picCollectionView->findChild<LoadMoreControl *>();
    m_picCollectionView->setAlwaysBounceVertical(true);
    m_picCollectionView->registerClass<BaseCardListBigCell>(bigCellIdentifier);
    m_picCollectionView->registerClass<BaseCardListImageCell>(imageCellIdentifier);
    m_picCollectionView->registerClass<BaseCardListtTileCell>(titleCellIdentifier);
    m_picCollectionView->registerClassForSupplementaryViewOfKind<BaseCardListHeardView>(CollectionView::elementKindSectionHeader,
                                                                                       headerIdentifier);
    m_picCollectionView->setBackgroundColor(Palette::pageBackground());
    m_picCollectionView->setDelegate(static_cast<CollectionViewDelegate *>(this));
    m_picCollectionView->setDataSource(this);
    view()->addSubview(m_picCollectionView);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setTintColor(Qt::lightGray);
    m_binding->setRefreshControl(m_refreshControl);
    m_binding->failed = [this](PagedListLoader::Kind, const Failure &failure) { ListFailureMessage::show(view(), failure); };
}

void BaseCardListViewController::requestInfoList(PagedListLoader::Kind kind)
{
    m_loader->load(kind);
}

void BaseCardListViewController::pullToRefresh()
{
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void BaseCardListViewController::dragToGetMore()
{
    requestInfoList(PagedListLoader::Kind::More);
}

int BaseCardListViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    return int(dataSource().size());
}

int BaseCardListViewController::numberOfItemsInSection(CollectionView *, int section)
{
    if (section < 0 || section >= dataSource().size())
        return 0;
    return sectionItems(int(dataSource().at(section).resourcetitle.size())).itemCount;
}

CollectionViewCell *BaseCardListViewController::cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath)
{
    const QList<BaseCardEntity> &items = dataSource().at(indexPath.section).resourcetitle;
    const SectionItems shown = sectionItems(int(items.size()));
    if (indexPath.item() == 0) {
        auto *cell = static_cast<BaseCardListBigCell *>(view->dequeueReusableCellWithReuseIdentifier(bigCellIdentifier, indexPath));
        BaseCardListBigCellDelegate slider;
        slider.BannerPicTap = [this](const QList<BaseCardEntity> &list, int index) { BannerPicTap(list, index); };
        cell->setDelegate(slider);
        cell->setBaseCardEntity(items.mid(0, shown.sliderCount));
        cell->setCellData();
        return cell;
    }
    const int index = indexPath.item() + shown.offset;
    const QString identifier = StringUtil::isEmpty(items.at(index).strInfoPic, true) ? titleCellIdentifier : imageCellIdentifier;
    auto *cell = static_cast<CardItemCell *>(view->dequeueReusableCellWithReuseIdentifier(identifier, indexPath));
    cell->setCellData(items, index);
    return cell;
}

CollectionReusableView *BaseCardListViewController::viewForSupplementaryElementOfKind(CollectionView *view, const QString &kind,
                                                                                    const IndexPath &indexPath)
{
    if (kind != CollectionView::elementKindSectionHeader)
        return nullptr;
    auto *header = static_cast<BaseCardListHeardView *>(
        view->dequeueReusableSupplementaryViewOfKind(kind, headerIdentifier, indexPath));
    const BaseCardEntity &card = dataSource().at(indexPath.section).baseCardEntity;
    header->titleName()->setText(card.tagname.value_or(QString()));
    header->titleTime()->setText(PentharUtil::stringFromIntervalSinceNow(Values::longLongValue(card.cardTime.value_or(QString()))));
    return header;
}

QSizeF BaseCardListViewController::sizeForItemAtIndexPath(CollectionView *, CollectionViewFlowLayout *, const IndexPath &indexPath)
{
    return indexPath.item() == 0 ? headSize : itemSize;
}

// The slider takes the taps on the head itself; selecting it as well would open a second item.
bool BaseCardListViewController::shouldSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    return indexPath.item() != 0;
}

void BaseCardListViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    if (indexPath.section >= dataSource().size() || indexPath.item() == 0)
        return;
    const QList<BaseCardEntity> &items = dataSource().at(indexPath.section).resourcetitle;
    didSelectRow(items, indexPath.item() + sectionItems(int(items.size())).offset);
}

void BaseCardListViewController::BannerPicTap(const QList<BaseCardEntity> &list, int index)
{
    didSelectRow(list, index);
}

void BaseCardListViewController::didSelectRow(const QList<BaseCardEntity> &list, int index)
{
    QList<TitleEntity> records;
    records.reserve(list.size());
    for (const BaseCardEntity &item : list)
        records.append(changeEntity(item));
    if (const auto route = ItemRouter::route(ItemRouter::cardList(m_articalUrl), records, index))
        ItemRouter::open(*route, m_makers);
}

void BaseCardListViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void BaseCardListViewController::extraButtonAction()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool BaseCardListViewController::shouldDisplayLeftMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool BaseCardListViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
