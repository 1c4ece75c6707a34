#include "shell/PersonalScreens.h"

#include "columns/ScreenMakers.h"
#include "personal/MessageViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/SettingViewController.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "shell/ShellScreenArgs.h"

void PersonalScreens::handToRouters()
{
    ScreenMakers::hand<ThirdPartyLoginViewControllerArgs>(
        [](const ThirdPartyLoginViewControllerArgs &args, const MenuNavigationDelegate &opener) -> platform::ViewController * {
            auto *signIn = new ThirdPartyLoginViewController;
            signIn->setTitleName(args.titleName);
            if (args.delegate == ScreenDelegate::Opener)
                signIn->setDelegate({opener.loginSuccessful});
            return signIn;
        });
    ScreenMakers::hand<PhoneLoginViewControllerArgs>(
        [](const PhoneLoginViewControllerArgs &args, const MenuNavigationDelegate &opener) -> platform::ViewController * {
            auto *signIn = new PhoneLoginViewController;
            if (args.delegate == ScreenDelegate::Opener && opener.loginSuccessful)
                signIn->setDelegate({[answer = opener.loginSuccessful] { answer(0); }});
            return signIn;
        });
    ScreenMakers::hand<MessageViewControllerArgs>(
        [](const MessageViewControllerArgs &, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new MessageViewController;
        });
    ScreenMakers::hand<SettingViewControllerArgs>(
        [](const SettingViewControllerArgs &args, const MenuNavigationDelegate &opener) -> platform::ViewController * {
            auto *settings = new SettingViewController;
            if (args.delegate == ScreenDelegate::Opener)
                settings->setDelegate({opener.backToViewController});
            return settings;
        });
}
