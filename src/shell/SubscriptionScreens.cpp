#include "shell/SubscriptionScreens.h"

#include "columns/ScreenMakers.h"
#include "personal/BaseFeedbackViewController.h"
#include "personal/MySubscribelistViewController.h"
#include "shell/ShellScreenArgs.h"

void SubscriptionScreens::handToRouters()
{
    ScreenMakers::hand<MySubscribelistViewControllerArgs>(
        [](const MySubscribelistViewControllerArgs &, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new MySubscribelistViewController;
        });
    ScreenMakers::hand<BaseFeedbackViewControllerArgs>(
        [](const BaseFeedbackViewControllerArgs &, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new BaseFeedbackViewController;
        });
}
