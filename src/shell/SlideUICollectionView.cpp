#include "shell/SlideUICollectionView.h"

#include "shell/CatalogueRouter.h"
#include "shell/SlideUIcollectionHeader.h"
#include "shell/SlideUIcollectonCell.h"
#include "columns/ScreenMakers.h"
#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "widgets/TopView.h"

namespace {

const QString cellIdentifier = QStringLiteral("SlideUIcollectonCell");
const QString headerIdentifier = QStringLiteral("SlideUIcollectionHeader");

QVariantMap section(const QString &title, const QStringList &items)
{
    return {{QStringLiteral("indexTitle"), title}, {QStringLiteral("data"), items}};
}

platform::MenuContentController *containerOf(platform::ViewController *screen)
{
    for (platform::ViewController *holder = screen->parentViewController(); holder; holder = holder->parentViewController()) {
        if (auto *container = qobject_cast<platform::MenuContentController *>(holder))
            return container;
    }
    return nullptr;
}

} // namespace

SlideUICollectionView::SlideUICollectionView(const ScreenMakers &makers, QObject *parent)
    : platform::ViewController(parent)
    , m_makers(makers)
{
}

QVariantList SlideUICollectionView::catalogue()
{
    return {
        section(QStringLiteral("封面组件"), {QStringLiteral("封面1"), QStringLiteral("封面2")}),
        section(QStringLiteral("栏目组件"), {QStringLiteral("左右栏目"), QStringLiteral("多级栏目"), QStringLiteral("平级栏目"), QStringLiteral("平铺栏目")}),
        section(QStringLiteral("列表组件"),
                {QStringLiteral("专题列表"), QStringLiteral("纯标题"), QStringLiteral("标题来源"), QStringLiteral("标题摘要"), QStringLiteral("左侧图一"),
                 QStringLiteral("右侧图一"), QStringLiteral("三张图文"), QStringLiteral("一张大图"), QStringLiteral("纯图左一"), QStringLiteral("纯图左二")}),
        section(QStringLiteral("文章组件"), {QStringLiteral("经典文章"), QStringLiteral("斗状文章"), QStringLiteral("创意文章"), QStringLiteral("酷图文章")}),
        section(QStringLiteral("注册登录"), {QStringLiteral("普通登录注册"), QStringLiteral("社交网站登录注册"), QStringLiteral("手机登录注册")}),
        section(QStringLiteral("互动模块组件"),
                {QStringLiteral("微博圈"), QStringLiteral("领导信箱"), QStringLiteral("意见征集"), QStringLiteral("网上调查"), QStringLiteral("在线访谈"),
                 QStringLiteral("文章评论"), QStringLiteral("报料"), QStringLiteral("我的中心")}),
        section(QStringLiteral("便民服务组件"),
                {QStringLiteral("号码通"), QStringLiteral("天气预报"), QStringLiteral("消息中心"), QStringLiteral("地图导航"), QStringLiteral("街景"),
                 QStringLiteral("公交小哥"), QStringLiteral("我的周边")}),
        section(QStringLiteral("实用查询组件"), {QStringLiteral("水电煤缴费"), QStringLiteral("公积金查询"), QStringLiteral("社保查询"), QStringLiteral("违章查询")}),
    };
}

QStringList SlideUICollectionView::itemsOf(const QVariant &section)
{
    return section.toMap().value(QStringLiteral("data")).toStringList();
}

SlideUICollectionView *SlideUICollectionView::showIn(platform::MenuContentController *container, const ScreenMakers &makers,
                                                     bool animated, const QPointF &offset)
{
    auto *catalogue = new SlideUICollectionView(makers);
    catalogue->m_startOffset = offset;
    container->setContentViewController(catalogue, animated);
    return catalogue;
}

std::optional<platform::IndexPath> SlideUICollectionView::indexPathOfItem(const QString &name)
{
    const QVariantList sections = catalogue();
    for (int s = 0; s < sections.size(); ++s) {
        const int item = int(itemsOf(sections.at(s)).indexOf(name));
        if (item >= 0)
            return platform::IndexPath::forItem(item, s);
    }
    return std::nullopt;
}

void SlideUICollectionView::viewDidLoad()
{
    const double w = platform::Screen::width();
    const double h = platform::Screen::height();
    m_dataSource = catalogue();
    view()->setBackgroundColor(Qt::transparent);

    m_navigationBar = new TopView(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(title);
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->background()->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_navigationBar);

    auto *layout = new platform::CollectionViewFlowLayout;
    layout->setHeaderReferenceSize(QSizeF(320, 40));
    layout->setItemSize(QSizeF(60, 80));
    layout->setSectionInset(QMarginsF(10, 10, 50, 0));
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(10);
    m_picCollectionView = new platform::CollectionView(QRectF(0, TopView::height, w, h - TopView::height), layout, view());
    m_picCollectionView->registerClass<SlideUIcollectonCell>(cellIdentifier);
    m_picCollectionView->registerClassForSupplementaryViewOfKind<SlideUIcollectionHeader>(
        platform::CollectionView::elementKindSectionHeader, headerIdentifier);
    m_picCollectionView->setBackgroundColor(Qt::transparent);
    m_picCollectionView->setUserInteractionEnabled(true);
    m_picCollectionView->setDelegate(static_cast<platform::CollectionViewDelegate *>(this));
    m_picCollectionView->setDataSource(this);
    m_picCollectionView->setContentOffset(m_startOffset);
}

void SlideUICollectionView::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // White text over the catalogue's black, whatever a sample left; the samples start from it
    // too, as the portal's screens start from the client's.
    platform::Device::currentDevice().setStatusBarStyle(platform::Device::StatusBarStyle::LightContent);
}

int SlideUICollectionView::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return int(m_dataSource.size());
}

int SlideUICollectionView::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return int(itemsOf(m_dataSource.value(section)).size());
}

platform::CollectionViewCell *SlideUICollectionView::cellForItemAtIndexPath(platform::CollectionView *view,
                                                                          const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<SlideUIcollectonCell *>(view->dequeueReusableCellWithReuseIdentifier(cellIdentifier, indexPath));
    cell->nameLable()->setText(itemsOf(m_dataSource.value(indexPath.section)).value(indexPath.item()));
    // The name's room reaches to the next item of the row, or to the grid's edge after the last.
    constexpr double gap = 4;
    const platform::CollectionViewFlowLayout *layout = view->collectionViewLayout();
    const QRectF own = layout->frameForItem(indexPath);
    double end = view->bounds().width() - gap;
    if (indexPath.item() + 1 < numberOfItemsInSection(view, indexPath.section)) {
        const QRectF next = layout->frameForItem(platform::IndexPath::forItem(indexPath.item() + 1, indexPath.section));
        if (qFuzzyCompare(next.top(), own.top()))
            end = next.left() - gap;
    }
    cell->setNameRoom(end - own.left() - SlideUIcollectonCell::nameLeft);
    return cell;
}

platform::CollectionReusableView *SlideUICollectionView::viewForSupplementaryElementOfKind(platform::CollectionView *view,
                                                                                         const QString &kind,
                                                                                         const platform::IndexPath &indexPath)
{
    if (kind != platform::CollectionView::elementKindSectionHeader)
        return nullptr;
    auto *header = static_cast<SlideUIcollectionHeader *>(view->dequeueReusableSupplementaryViewOfKind(kind, headerIdentifier, indexPath));
    header->headLable()->setText(m_dataSource.value(indexPath.section).toMap().value(QStringLiteral("indexTitle")).toString());
    return header;
}

void SlideUICollectionView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QString item = itemsOf(m_dataSource.value(indexPath.section)).value(indexPath.item());
    const std::optional<CatalogueRoute> route = CatalogueRouter::route(item, view()->bounds());
    platform::MenuContentController *container = containerOf(this);
    if (!route || !container)
        return;
    // The catalogue answers none of its samples' calls.
    platform::ViewController *screen = m_makers.make(*route, {});
    if (!screen)
        return;
    auto *sample = new platform::NavigationController(screen);
    // The sample's back at its root: the catalogue again, as the person left it.
    sample->setBackFromRoot([container = QPointer(container), sample = QPointer(sample), &makers = m_makers,
                             offset = m_picCollectionView->contentOffset()] {
        if (container && sample && container->contentViewController() == sample)
            showIn(container, makers, true, offset);
    });
    container->setContentViewController(sample, true);
}
