#pragma once

#include "shell/MenuRouter.h"
#include "shell/Product1Entity.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>

#include <optional>

class TopView;

namespace platform {
class CollectionViewFlowLayout;
}

// What the home-menu styles share: the cached items as the one section of a grid under the
// portal's blue bar, the menu router behind a tap, and the settings switch.
class HomeMenuViewController : public platform::ViewController,
                               public platform::CollectionViewDataSource,
                               public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    QList<Product1Entity> dataSource() const { return m_dataSource; }
    void setDataSource(const QList<Product1Entity> &items) { m_dataSource = items; }
    platform::CollectionView *picCollectionView() const { return m_picCollectionView; }
    TopView *topView() const { return m_topView; }

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

signals:
    // The router chose a screen for the tapped item; screens of features not built yet are
    // not opened.
    void routed(const MenuRoute &route);

protected:
    explicit HomeMenuViewController(MenuRouter::Interactions interactions, QObject *parent = nullptr);

    // The 64-point bar with the logo; the close button only where the style has one.
    void buildTopBar(const std::optional<QString> &extraImage, const QRectF &logoFrame, const QString &logoImage);
    // The grid below the bar, filled and answered by this screen; it keeps the layout.
    void buildGrid(platform::CollectionViewFlowLayout *layout, const QString &cellIdentifier,
                   platform::CollectionView::CellFactory cellFactory);
    void routeItemAt(int index);
    // Switches the centre to the settings screen as the router does; no control targets it.
    void actionSetting();

private:
    MenuRouter::Interactions m_interactions;
    QList<Product1Entity> m_dataSource;
    platform::CollectionView *m_picCollectionView = nullptr;
    TopView *m_topView = nullptr;
};
