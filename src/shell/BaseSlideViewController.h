#pragma once

#include "scaffold/MenuNavigationDelegate.h"
#include "shell/Product1Entity.h"
#include "platform/ui/MenuRevealAnimator.h"
#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/ViewController.h"

#include <optional>

class ScreenMakers;

namespace platform {
class SideMenuController;
}

// The root of the side menu's stack. It shows nothing of its own: on loading it puts the first
// home-menu item's channel above itself, sets the side menu up, checks the version silently
// and registers push. Both menus may be swiped open over it.
class BaseSlideViewController : public platform::ViewController, public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    static inline const QString animatorName = QStringLiteral("Slide");

    explicit BaseSlideViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    std::optional<Product1Entity> product1Entity() const { return m_product1Entity; }
    void setProduct1Entity(const std::optional<Product1Entity> &item) { m_product1Entity = item; }

    bool shouldDisplayLeftMenu() override { return true; }
    bool shouldDisplayRightMenu() override { return true; }
    void backToViewController();
    void backToRightViewController();
    // What the screens it opens are given as their delegate.
    MenuNavigationDelegate menuNavigation();

    void requstcheckVersion();

    // The reveal animator by its name; none for an unknown name.
    static platform::MenuRevealAnimator revealAnimatorNamed(const QString &name);

protected:
    void viewDidLoad() override;

private:
    platform::SideMenuController *sideMenu() const;

    const ScreenMakers &m_makers;
    std::optional<Product1Entity> m_product1Entity;
};
