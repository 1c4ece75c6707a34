#pragma once

#include "shell/Product1Entity.h"
#include "shell/ShellScreenArgs.h"

#include <optional>
#include <variant>

// What a home-menu item opens in the centre: a channel, a column list, a column group or a
// card list, or the screen of its interaction type; the settings switch opens the settings.
using MenuRoute = std::variant<BaseScrollDemoViewControllerArgs, BaseTableDemoViewControllerArgs, BaseMultiColumnViewControllerArgs,
                               BaseCardListViewControllerArgs, WeaterViewControllerArgs, SurveyViewControllerArgs,
                               OnlineTableViewControllerArgs, BaseWebViewViewControllerArgs, InterActiveViewControllerArgs,
                               SubmitViewControllerArgs, QWLMDWeiboViewControllerArgs, QWLMViewControllerArgs, JBXXViewControllerArgs,
                               BDRXViewControllerArgs, KYQDJViewControllerArgs, SettingViewControllerArgs>;

// The home menu's decision: by the item's type, column type, interaction type and list kind,
// the screen to put in the centre and what to give it. Nothing for an item that opens nothing.
class MenuRouter
{
public:
    // Which interaction entries open a screen: the list-style menu leaves out the micro-blog
    // and the four service hubs.
    enum class Interactions { All, WithoutBlogAndHubs };

    static std::optional<MenuRoute> route(const Product1Entity &item, const QString &portalBase,
                                          Interactions interactions = Interactions::All);
};
