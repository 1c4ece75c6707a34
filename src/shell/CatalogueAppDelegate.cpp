#include "shell/CatalogueAppDelegate.h"

#include "shell/ClientScreenMakers.h"
#include "shell/SlideUICollectionView.h"
#include "platform/ui/MenuContentController.h"

CatalogueAppDelegate::CatalogueAppDelegate(QObject *parent)
    : QObject(parent)
    , m_makers(clientScreenMakers())
{
}

CatalogueAppDelegate::~CatalogueAppDelegate() = default;

bool CatalogueAppDelegate::answers(Call call) const
{
    return call == Call::DidFinishLaunchingWithOptions;
}

bool CatalogueAppDelegate::didFinishLaunchingWithOptions(platform::Application &, const std::optional<QVariantMap> &)
{
    m_window = std::make_unique<platform::DeviceWindow>();
    emit windowCreated(m_window.get());
    m_container = new platform::MenuContentController(nullptr, new SlideUICollectionView(m_makers));
    m_rootNavigation = new platform::SideMenuController(m_container);
    m_rootNavigation->setEnableSwipeGesture(false);
    m_window->setRootViewController(m_rootNavigation);
    m_window->show();
    return true;
}

bool CatalogueAppDelegate::openItem(const QString &name)
{
    const std::optional<platform::IndexPath> indexPath = SlideUICollectionView::indexPathOfItem(name);
    if (!indexPath || !m_container || !m_rootNavigation)
        return false;
    m_rootNavigation->popToRootViewController(false);
    auto *catalogue = qobject_cast<SlideUICollectionView *>(m_container->contentViewController());
    if (!catalogue)
        catalogue = SlideUICollectionView::showIn(m_container, m_makers, false);
    catalogue->didSelectItemAtIndexPath(catalogue->picCollectionView(), *indexPath);
    return true;
}
