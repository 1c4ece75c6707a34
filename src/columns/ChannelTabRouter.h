#pragma once

#include "columns/ScreenArgs.h"
#include "columns/ScrollColumnEntity.h"

#include <QRectF>

#include <optional>
#include <variant>

namespace platform {
class NavigationController;
}

// The screen a channel tab shows: a column group, a card list, a micro-blog list, a web page or
// an article list.
using ChannelTabRoute = std::variant<BaseMultiColumnViewControllerArgs, BaseCardListViewControllerArgs,
                                     WeiboInfoTableViewControllerArgs, BaseWebViewViewControllerArgs,
                                     BaseInfoTableViewControllerArgs>;

// Which screen a channel tab shows for its column, and with which values. The first test that
// holds decides: a column group, then a card list, a tab without content (nothing), a micro-blog
// list, a web page, and an article list for every other column.
class ChannelTabRouter
{
public:
    // The lists take the channel's content frame and push their own screens on its navigation.
    static std::optional<ChannelTabRoute> route(const ScrollColumnEntity &column, const QRectF &contentFrame,
                                                platform::NavigationController *navigation);
};
