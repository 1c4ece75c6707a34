#include "shell/UserMenuRouter.h"

#include "util/StringUtil.h"

namespace {

using Setter = MenuRoute::Setter;

const Setter theMenu = {QStringLiteral("setDelegate"), Setter::Kind::TheMenu, {}};

std::optional<MenuRoute> signIn(const QString &mode, const QList<Setter> &socialSetters)
{
    if (mode == QLatin1String("1"))
        return MenuRoute{QStringLiteral("ThirdPartyLoginViewController"), socialSetters};
    if (mode == QLatin1String("2"))
        return MenuRoute{QStringLiteral("PhoneLoginViewController"), {}};
    return std::nullopt;
}

} // namespace

std::optional<MenuRoute> UserMenuRouter::route(Action action, const QString &loginId, const QString &mode)
{
    switch (action) {
    case Action::Search:
        return MenuRoute{QStringLiteral("SearchViewController"),
                         {{QStringLiteral("setResourceid"), Setter::Kind::Text, QString()},
                          {QStringLiteral("setType"), Setter::Kind::Text, QStringLiteral("0")}}};
    case Action::Sub:
        if (StringUtil::isEmpty(loginId, true))
            return signIn(mode, {{QStringLiteral("setTitleName"), Setter::Kind::Text, QStringLiteral("订阅")}, theMenu});
        return MenuRoute{QStringLiteral("MySubscribelistViewController"), {}};
    case Action::Msg:
        return MenuRoute{QStringLiteral("MessageViewController"), {}};
    case Action::Fav:
        return MenuRoute{QStringLiteral("CollectionViewController"), {}};
    case Action::PushToLogin:
        return signIn(mode, {theMenu});
    case Action::Feedback:
        return MenuRoute{QStringLiteral("BaseFeedbackViewController"), {}};
    case Action::Setting:
        return MenuRoute{QStringLiteral("SettingViewController"), {}};
    }
    return std::nullopt;
}

std::optional<UserMenuRouter::Action> UserMenuRouter::actionForRow(const QString &indexTitle)
{
    if (indexTitle == QStringLiteral("反馈"))
        return Action::Feedback;
    if (indexTitle == QStringLiteral("设置"))
        return Action::Setting;
    return std::nullopt;
}
