#include "shell/BaseSlideViewController.h"

#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "personal/MoreService.h"
#include "shell/BasePush.h"
#include "shell/ServiceKeys.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"

BaseSlideViewController::BaseSlideViewController(const ScreenMakers &makers, QObject *parent)
    : platform::ViewController(parent)
    , m_makers(makers)
{
}

platform::SideMenuController *BaseSlideViewController::sideMenu() const
{
    return qobject_cast<platform::SideMenuController *>(navigationController());
}

void BaseSlideViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::black);
    platform::SideMenuController *menu = sideMenu();
    if (menu) {
        menu->setEnableSwipeGesture(true);
        // The first home-menu item's channel, as the menu would open it, with this screen as delegate.
        const Product1Entity first = m_product1Entity.value_or(Product1Entity());
        const BaseScrollDemoViewControllerArgs firstChannel{.isFrom = OpenerMarkers::sideMenu,
                                                            .channelid = first.ID.value_or(QString()),
                                                            .titleName = first.name.value_or(QString()),
                                                            .delegate = ScreenDelegate::Opener};
        platform::ViewController *channel = m_makers.make(firstChannel, menuNavigation());
        menu->view()->setBackgroundColor(Qt::black);
        menu->pushViewController(channel, false);
        const platform::MenuRevealAnimator animator = revealAnimatorNamed(animatorName);
        const QPointer<platform::SideMenuController> guard(menu);
        menu->closeMenu([guard, animator] {
            if (guard)
                guard->setMenuRevealAnimator(animator);
        });
    }
    requstcheckVersion();
    BasePush::registerNofiticationStartAppID(ServiceKeys::pushAccessId(), ServiceKeys::pushAppKey(), std::nullopt, m_makers);
}

void BaseSlideViewController::backToViewController()
{
    if (platform::SideMenuController *menu = sideMenu())
        menu->toggleLeftMenu();
}

void BaseSlideViewController::backToRightViewController()
{
    if (platform::SideMenuController *menu = sideMenu())
        menu->toggleRightMenu();
}

MenuNavigationDelegate BaseSlideViewController::menuNavigation()
{
    const QPointer<BaseSlideViewController> root(this);
    return {[root] {
                if (root)
                    root->backToViewController();
            },
            [root] {
                if (root)
                    root->backToRightViewController();
            }};
}

void BaseSlideViewController::requstcheckVersion()
{
    MoreService(this).requsetCheckVersion(std::nullopt, [](const VersionReply &) {}, [](const Failure &) {});
}

platform::MenuRevealAnimator BaseSlideViewController::revealAnimatorNamed(const QString &name)
{
    using Animator = platform::MenuRevealAnimator;
    if (name == QLatin1String("Slide"))
        return Animator::slide();
    if (name == QLatin1String("Fade"))
        return Animator::fade();
    if (name == QLatin1String("Slide_And_Fade"))
        return Animator::slideAndFade(0.8, Qt::black, 100);
    if (name == QLatin1String("Scale"))
        return Animator::scale();
    if (name == QLatin1String("Scale_And_Fade"))
        return Animator::scaleAndFade(0.6, Qt::black, 0.8);
    return Animator::none();
}
