#include "shell/TileMenuViewController.h"

#include "shell/MenuTileCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

TileMenuViewController::TileMenuViewController(Look look, MenuRouter::Interactions interactions, QObject *parent)
    : HomeMenuViewController(interactions, parent)
    , m_look(std::move(look))
{
}

void TileMenuViewController::viewDidLoad()
{
    view()->setBackgroundColor(QColor(55, 55, 55));
    buildTopBar(std::nullopt, m_look.logoFrame, m_look.logoImage);
    auto *layout = new platform::CollectionViewFlowLayout;
    layout->setItemSize(m_look.itemSize);
    layout->setSectionInset(QMarginsF(0, 0, 40, 0));
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    buildGrid(layout, m_look.cellIdentifier, m_look.cellFactory);
}

platform::CollectionViewCell *TileMenuViewController::cellForItemAtIndexPath(platform::CollectionView *view,
                                                                           const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<MenuTileCell *>(view->dequeueReusableCellWithReuseIdentifier(m_look.cellIdentifier, indexPath));
    const Product1Entity item = dataSource().at(indexPath.item());
    cell->flagImage()->setImageWithURL(QUrl(item.firstpic.value_or(QString())));
    cell->nameLabel()->setText(item.name.value_or(QString()));
    return cell;
}
