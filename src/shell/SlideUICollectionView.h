#pragma once

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointF>
#include <QVariantList>

class ScreenMakers;
class TopView;

namespace platform {
class CollectionView;
class MenuContentController;
}

// The component catalogue: the application's building blocks by section, each item opening a
// sample of its screen in place of the catalogue, inside the side-menu container holding it. A
// sample's back at its root brings the catalogue back, scrolled where it was left.
class SlideUICollectionView : public platform::ViewController,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("组件库");

    explicit SlideUICollectionView(const ScreenMakers &makers, QObject *parent = nullptr);

    // The sections in order, each {"indexTitle": its title, "data": its item names}.
    static QVariantList catalogue();
    // Where the item of that name lies in the catalogue.
    static std::optional<platform::IndexPath> indexPathOfItem(const QString &name);
    // Puts a fresh catalogue, scrolled to the offset, in the container in place of what it holds.
    static SlideUICollectionView *showIn(platform::MenuContentController *container, const ScreenMakers &makers, bool animated,
                                         const QPointF &offset = {});

    QVariantList dataSource() const { return m_dataSource; }
    platform::CollectionView *picCollectionView() const { return m_picCollectionView; }
    TopView *navigationBar() const { return m_navigationBar; }

    int numberOfSectionsInCollectionView(platform::CollectionView *view) override;
    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *view, const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static QStringList itemsOf(const QVariant &section);

    const ScreenMakers &m_makers;
    QPointF m_startOffset;
    QVariantList m_dataSource;
    platform::CollectionView *m_picCollectionView = nullptr;
    TopView *m_navigationBar = nullptr;
};
