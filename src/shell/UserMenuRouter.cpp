#include "shell/UserMenuRouter.h"

#include "platform/core/Settings.h"
#include "util/StringUtil.h"

namespace {

// Both sign-ins report to the user menu, which then shows the signed-in header.
std::optional<UserMenuRoute> signIn(const QString &mode, const std::optional<QString> &titleName)
{
    if (mode == QLatin1String("1"))
        return ThirdPartyLoginViewControllerArgs{.titleName = titleName, .delegate = ScreenDelegate::Opener};
    if (mode == QLatin1String("2"))
        return PhoneLoginViewControllerArgs{.delegate = ScreenDelegate::Opener};
    return std::nullopt;
}

} // namespace

std::optional<UserMenuRoute> UserMenuRouter::route(Action action, const QString &loginId, const QString &mode)
{
    switch (action) {
    case Action::Search:
        return SearchViewControllerArgs{.resourceid = QString(), .type = QStringLiteral("0")};
    case Action::Sub:
        if (StringUtil::isEmpty(loginId, true))
            return signIn(mode, QStringLiteral("订阅"));
        return MySubscribelistViewControllerArgs{};
    case Action::Msg:
        return MessageViewControllerArgs{};
    case Action::Fav:
        return CollectionViewControllerArgs{};
    case Action::PushToLogin:
        return signIn(mode, std::nullopt);
    case Action::Feedback:
        return BaseFeedbackViewControllerArgs{};
    case Action::Setting:
        return SettingViewControllerArgs{};
    }
    return std::nullopt;
}

QString UserMenuRouter::signInMode()
{
    return platform::Settings::instance().value(QStringLiteral("sign-in-mode"), QStringLiteral("1"));
}

std::optional<UserMenuRouter::Action> UserMenuRouter::actionForRow(const QString &indexTitle)
{
    if (indexTitle == QStringLiteral("反馈"))
        return Action::Feedback;
    if (indexTitle == QStringLiteral("设置"))
        return Action::Setting;
    return std::nullopt;
}
