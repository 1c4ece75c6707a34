#pragma once

#include "columns/TiledEntity.h"
#include "columns/TiledPageViewControllerDelegate.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include "widgets/TopView.h"

class ScreenMakers;

// The columns of one channel as a grid of tiles, cached ones first, then the portal's; a tile
// opens its column's list.
class TiledPageViewController : public platform::ViewController,
                                public platform::CollectionViewDataSource,
                                public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    explicit TiledPageViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString parentsID() const { return m_parentsID; }
    void setParentsID(const QString &parentsID) { m_parentsID = parentsID; }
    TiledPageViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const TiledPageViewControllerDelegate &delegate) { m_delegate = delegate; }
    QList<TiledEntity> dataSource() const { return m_dataSource; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::CollectionView *picCollectionView() const { return m_picCollectionView; }

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view,
                                                        const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void leftButtonAction();

    static const QString cellIdentifier;

protected:
    void viewDidLoad() override;

private:
    void loadTiles();
    void showTiles(const QList<TiledEntity> &tiles);

    const ScreenMakers &m_makers;
    QString m_parentsID;
    TiledPageViewControllerDelegate m_delegate;
    QList<TiledEntity> m_dataSource;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::CollectionView> m_picCollectionView;
};
