#include "shell/SubscriptionScreens.h"

#include "columns/ScreenMakers.h"
#include "personal/BaseFeedbackViewController.h"
#include "personal/MySubscribelistViewController.h"
#include "shell/ShellScreenArgs.h"

void SubscriptionScreens::handTo(ScreenMakers &makers)
{
    makers.hand<MySubscribelistViewControllerArgs>(
        [](const MySubscribelistViewControllerArgs &, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            return new MySubscribelistViewController(makers);
        });
    makers.hand<BaseFeedbackViewControllerArgs>(
        [](const BaseFeedbackViewControllerArgs &, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            return new BaseFeedbackViewController;
        });
}
