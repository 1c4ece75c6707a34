#pragma once

#include "columns/MultiColumnEntity.h"
#include "columns/ScreenArgs.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

class ScreenMakers;

namespace platform {
class ViewController;
}

// What a tapped sub-column opens: a column group, a card list or a column list, or the screen
// of its interaction type.
using ColumnRoute = std::variant<BaseMultiColumnViewControllerArgs, BaseCardListViewControllerArgs, BaseTableDemoViewControllerArgs,
                                 WeaterViewControllerArgs, SurveyViewControllerArgs, OnlineTableViewControllerArgs,
                                 BaseWebViewViewControllerArgs, InterActiveViewControllerArgs, SubmitViewControllerArgs>;

// Opens a tapped sub-column by its column kind, list kind and interaction type. The column-group
// screen and the subscription screens share it; the subscriptions leave out the letters hub.
class ColumnRouter
{
public:
    // Whether a group has cached sub-columns; a group without any opens nothing.
    using HasSubColumns = std::function<bool(const QString &groupId)>;

    static std::optional<ColumnRoute> route(const MultiColumnEntity &column, const HasSubColumns &hasSubColumns,
                                            bool opensLettersHub = true);
    // The cached-rows test on COLUMN.
    static bool groupHasSubColumns(const QString &groupId);
    // Pushes the route's screen on the root navigation; none for a screen without a maker.
    static platform::ViewController *open(const ColumnRoute &route, const ScreenMakers &makers);
};
