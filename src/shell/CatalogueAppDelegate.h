#pragma once

#include "columns/ScreenMakers.h"
#include "platform/core/ApplicationDelegate.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/SideMenuController.h"

#include <QObject>
#include <QPointer>

#include <memory>

// The application as a showcase: the component catalogue in a side-menu container, at the root
// of a navigation without side menus on which the samples push what they open, as the portal's
// frame does; none of the portal's launch (no home menu, services or location).
class CatalogueAppDelegate : public QObject, public platform::ApplicationDelegate
{
    Q_OBJECT
public:
    explicit CatalogueAppDelegate(QObject *parent = nullptr);
    ~CatalogueAppDelegate() override;

    bool answers(Call call) const override;
    bool didFinishLaunchingWithOptions(platform::Application &application, const std::optional<QVariantMap> &launchOptions) override;

    platform::DeviceWindow *window() const { return m_window.get(); }
    platform::MenuContentController *container() const { return m_container; }
    platform::SideMenuController *rootNavigation() const { return m_rootNavigation; }

    // Back to the container, with a fresh catalogue when a sample holds it, then taps the item
    // of that name; false for a name the catalogue does not hold.
    bool openItem(const QString &name);

signals:
    // Made at launch, before anything is on it.
    void windowCreated(platform::DeviceWindow *window);

private:
    // The catalogue's samples open the same screens as the client's lists.
    const ScreenMakers m_makers;
    std::unique_ptr<platform::DeviceWindow> m_window;
    QPointer<platform::MenuContentController> m_container;
    QPointer<platform::SideMenuController> m_rootNavigation;
};
