#pragma once

#include "shell/HomeMenuViewController.h"

// The home menus of styles 1 and 2: tiles or rows on grey under the bare blue bar, with
// neither a close button nor a swipe; only a tap on an item runs the router.
class TileMenuViewController : public HomeMenuViewController
{
    Q_OBJECT
public:
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

protected:
    struct Look
    {
        QRectF logoFrame;
        QString logoImage;
        QSizeF itemSize;
        QString cellIdentifier;
        platform::CollectionView::CellFactory cellFactory;
    };

    TileMenuViewController(Look look, MenuRouter::Interactions interactions, QObject *parent);

    void viewDidLoad() override;

private:
    Look m_look;
};
