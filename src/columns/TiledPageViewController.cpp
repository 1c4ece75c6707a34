#include "columns/TiledPageViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/RootNavigation.h"
#include "columns/ScreenMakers.h"
#include "columns/TiledPageCell.h"
#include "columns/TiledSevice.h"

#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QUrl>

using namespace platform;

const QString TiledPageViewController::cellIdentifier = QStringLiteral("TiledPageCell");

TiledPageViewController::TiledPageViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void TiledPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_dataSource.clear();
    view()->setBackgroundColor(Palette::pageBackground());
    const double width = Screen::width();
    const double height = Screen::height();

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("平铺栏目"));
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->background()->setBackgroundColor(Qt::transparent);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &TiledPageViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    auto *layout = new CollectionViewFlowLayout;
    layout->setItemSize(QSizeF(145, 60));
    layout->setSectionInset(QMarginsF(10, 10, 10, 0));
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(10);
    m_picCollectionView = new CollectionView(QRectF(0, TopView::height, width, height - TopView::height), layout);
    m_picCollectionView->registerClass<TiledPageCell>(cellIdentifier);
    m_picCollectionView->setBackgroundColor(Qt::transparent);
    m_picCollectionView->setUserInteractionEnabled(true);
    m_picCollectionView->setDelegate(static_cast<CollectionViewDelegate *>(this));
    m_picCollectionView->setDataSource(this);
    view()->addSubview(m_picCollectionView);

    loadTiles();
}

void TiledPageViewController::loadTiles()
{
    const QVariantMap params{{QStringLiteral("channelid"), m_parentsID}};
    TiledSevice service(this);
    showTiles(service.findInfoList(params));
    service.requestTiledColumn(params, [this, params] { showTiles(TiledSevice::findInfoList(params)); }, {});
}

// An empty read keeps the tiles already shown.
void TiledPageViewController::showTiles(const QList<TiledEntity> &tiles)
{
    if (tiles.isEmpty())
        return;
    m_dataSource = tiles;
    m_picCollectionView->reloadData();
}

int TiledPageViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_dataSource.size());
}

CollectionViewCell *TiledPageViewController::cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath)
{
    auto *cell = static_cast<TiledPageCell *>(view->dequeueReusableCellWithReuseIdentifier(cellIdentifier, indexPath));
    const TiledEntity &tile = m_dataSource.at(indexPath.item());
    cell->tiledImage()->setImageWithURL(QUrl(tile.cateimgUrl.value_or(QString())));
    cell->tiledName()->setText(tile.resourceName.value_or(QString()));
    return cell;
}

void TiledPageViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    if (indexPath.item() >= m_dataSource.size())
        return;
    // The tile's column list, without a title, on the root navigation as every router opens.
    const BaseTableDemoViewControllerArgs list{.resourceId = m_dataSource.at(indexPath.item()).resourceId.value_or(QString())};
    RootNavigation::push(m_makers.make(list, {}));
}

// With nobody answering, the page pops itself like the other list screens.
void TiledPageViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}
