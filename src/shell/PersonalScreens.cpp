#include "shell/PersonalScreens.h"

#include "columns/ScreenMakers.h"
#include "personal/MessageViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/SettingViewController.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "shell/ShellScreenArgs.h"

void PersonalScreens::handTo(ScreenMakers &makers)
{
    makers.hand<ThirdPartyLoginViewControllerArgs>(
        [](const ThirdPartyLoginViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *signIn = new ThirdPartyLoginViewController;
            signIn->setTitleName(args.titleName);
            if (args.delegate == ScreenDelegate::Opener)
                signIn->setDelegate({opener.loginSuccessful});
            return signIn;
        });
    makers.hand<PhoneLoginViewControllerArgs>(
        [](const PhoneLoginViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *signIn = new PhoneLoginViewController;
            if (args.delegate == ScreenDelegate::Opener && opener.loginSuccessful)
                signIn->setDelegate({[answer = opener.loginSuccessful] { answer(0); }});
            return signIn;
        });
    makers.hand<MessageViewControllerArgs>(
        [](const MessageViewControllerArgs &, const MenuNavigationDelegate &, const ScreenMakers &makers) -> platform::ViewController * {
            return new MessageViewController(makers);
        });
    makers.hand<SettingViewControllerArgs>(
        [](const SettingViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *settings = new SettingViewController;
            if (args.delegate == ScreenDelegate::Opener)
                settings->setDelegate({opener.backToViewController});
            return settings;
        });
}
