#include "shell/HomeMenuViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "util/ServerAddresses.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

HomeMenuViewController::HomeMenuViewController(MenuRouter::Interactions interactions, QObject *parent)
    : platform::ViewController(parent)
    , m_interactions(interactions)
{
}

void HomeMenuViewController::buildTopBar(const std::optional<QString> &extraImage, const QRectF &logoFrame,
                                         const QString &logoImage)
{
    m_topView = new TopView(std::nullopt, std::nullopt, std::nullopt, extraImage, view());
    m_topView->setFrame(0, 0, platform::Screen::width(), TopView::height);
    m_topView->setBackgroundColor(Palette::brandBlue());
    auto *logo = new platform::ImageView(logoFrame, m_topView);
    logo->setImageNamed(logoImage);
}

void HomeMenuViewController::buildGrid(platform::CollectionViewFlowLayout *layout, const QString &cellIdentifier,
                                       platform::CollectionView::CellFactory cellFactory)
{
    const double w = platform::Screen::width();
    const double h = platform::Screen::height();
    m_picCollectionView = new platform::CollectionView(QRectF(0, TopView::height, w, h - TopView::height), layout, view());
    m_picCollectionView->registerCellFactory(cellIdentifier, std::move(cellFactory));
    m_picCollectionView->setBackgroundColor(Qt::transparent);
    m_picCollectionView->setUserInteractionEnabled(true);
    m_picCollectionView->setDelegate(static_cast<platform::CollectionViewDelegate *>(this));
    m_picCollectionView->setDataSource(this);
}

int HomeMenuViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_dataSource.size());
}

void HomeMenuViewController::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    routeItemAt(indexPath.item());
}

void HomeMenuViewController::routeItemAt(int index)
{
    if (index < 0 || index >= m_dataSource.size())
        return;
    const std::optional<MenuRoute> route = MenuRouter::route(m_dataSource.at(index), ServerAddresses::portal(), m_interactions);
    if (route)
        emit routed(*route);
}

void HomeMenuViewController::actionSetting()
{
    emit routed(SettingViewControllerArgs{.delegate = ScreenDelegate::Opener});
}
