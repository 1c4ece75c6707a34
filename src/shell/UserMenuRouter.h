#pragma once

#include "shell/ShellScreenArgs.h"

#include <QString>

#include <optional>
#include <variant>

// What a control of the user menu opens.
using UserMenuRoute = std::variant<SearchViewControllerArgs, ThirdPartyLoginViewControllerArgs, PhoneLoginViewControllerArgs,
                                   MySubscribelistViewControllerArgs, MessageViewControllerArgs, CollectionViewControllerArgs,
                                   BaseFeedbackViewControllerArgs, SettingViewControllerArgs>;

// The user menu's decision: the screen each of its controls opens, by whether somebody is
// signed in and by the sign-in mode. Nothing for a control that opens nothing.
class UserMenuRouter
{
public:
    enum class Action { Search, Sub, Msg, Fav, PushToLogin, Feedback, Setting };

    // The setting "sign-in-mode": "1" (the default) the social-platform sign-in, "2" the phone
    // sign-in, anything else none.
    static QString signInMode();

    static std::optional<UserMenuRoute> route(Action action, const QString &loginId, const QString &mode = signInMode());
    // A row is dispatched by its caption.
    static std::optional<Action> actionForRow(const QString &indexTitle);
};
