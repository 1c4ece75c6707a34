#pragma once

#include "columns/BaseCardEntity.h"
#include "columns/BaseCardListViewControllerDelegate.h"
#include "columns/CardListLoader.h"
#include "columns/TitleEntity.h"
#include "widgets/TopView.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class ScreenMakers;
class PagedTableBinding;

namespace platform {
class LoadMoreControl;
class RefreshControl;
}

// A card-list column: one section a card, headed by the card's name and time, its first items
// in a picture slider and the rest as item cells. The cards are posted for, merged into the
// card tables and read back from them a page at a time (CardListLoader); an item opens through
// the item router. Made plain, given its values by the setters; nothing loads before the view
// does.
class BaseCardListViewController : public platform::ViewController,
                                   public platform::SideMenuSwipeQuestions,
                                   public platform::CollectionViewDataSource,
                                   public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    using Section = CardListSection;

    // How a card of n items fills its section: card items 0 to sliderCount - 1 are the slider
    // (collection item 0), and collection item k >= 1 shows, and opens, card item k + offset.
    struct SectionItems
    {
        int sliderCount = 0;
        int itemCount = 0;
        int offset = 0;

        bool operator==(const SectionItems &) const = default;
    };

    explicit BaseCardListViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    // The column's id: posted as "resourceid" and the id of its update flag.
    QString resourceId() const { return m_loader->resourceId(); }
    void setResourceId(const QString &resourceId) { m_loader->setResourceId(resourceId); }
    QString titleName() const { return m_titleName; }
    void setTitleName(const QString &titleName) { m_titleName = titleName; }
    // Cards a page, posted as "page".
    QString pageSize() const { return m_loader->pageSize(); }
    void setPageSize(const QString &pageSize) { m_loader->setPageSize(pageSize); }
    // The content address handed to the article screen.
    QString articalUrl() const { return m_articalUrl; }
    void setArticalUrl(const QString &articalUrl) { m_articalUrl = articalUrl; }
    // With a top bar of its own; without one the cards take viewFrame.
    bool isNavgation() const { return m_isNavgation; }
    void setIsNavgation(bool isNavgation) { m_isNavgation = isNavgation; }
    QRectF viewFrame() const { return m_viewFrame; }
    void setViewFrame(const QRectF &viewFrame) { m_viewFrame = viewFrame; }
    // "侧边栏推出": home and user-menu buttons, and the side menus open by swiping.
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    BaseCardListViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const BaseCardListViewControllerDelegate &delegate) { m_delegate = delegate; }

    // The cards shown, and where they come from.
    const QList<Section> &dataSource() const { return m_loader->rows(); }
    CardListLoader *loader() const { return m_loader; }
    // The kind ("1" refresh, "2" more), paging anchor and stored flag of the last request.
    QString type() const { return m_loader->type(); }
    QString orderid() const { return m_loader->anchor().value(QStringLiteral("orderid")).toString(); }
    QString flag() const { return m_loader->stamp(); }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::CollectionView *picCollectionView() const { return m_picCollectionView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    platform::LoadMoreControl *loadMoreControl() const { return m_loadMoreControl; }

    static SectionItems sectionItems(int n);
    // The list-item fields of a card item, so that it opens like a list item.
    static TitleEntity changeEntity(const BaseCardEntity &item);

    void requestInfoList(PagedListLoader::Kind kind);
    void pullToRefresh();
    void dragToGetMore();
    void didSelectRow(const QList<BaseCardEntity> &list, int index);
    void BannerPicTap(const QList<BaseCardEntity> &list, int index);

    void leftButtonAction();
    void extraButtonAction();
    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

    int numberOfSectionsInCollectionView(platform::CollectionView *view) override;
    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view,
                                                        const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *view, const QString &kind,
                                                                       const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *view, platform::CollectionViewFlowLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    bool shouldSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    static inline const QString bigCellIdentifier = QStringLiteral("BaseCardListBigCell");
    static inline const QString imageCellIdentifier = QStringLiteral("BaseCardListImageCell");
    static inline const QString titleCellIdentifier = QStringLiteral("BaseCardListtTileCell");
    static inline const QString headerIdentifier = QStringLiteral("BaseCardListHeardView");

protected:
    void viewDidLoad() override;

private:
    void buildTopBar();
    void buildCollectionView(const QRectF &frame);

    const ScreenMakers &m_makers;
    QString m_titleName;
    QString m_articalUrl;
    bool m_isNavgation = false;
    QRectF m_viewFrame;
    QString m_isFrom;
    BaseCardListViewControllerDelegate m_delegate;
    CardListLoader *m_loader;
    PagedTableBinding *m_binding = nullptr;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::CollectionView> m_picCollectionView;
    platform::RefreshControl *m_refreshControl = nullptr;
    platform::LoadMoreControl *m_loadMoreControl = nullptr;
};
