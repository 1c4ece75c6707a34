#pragma once

#include "columns/ColumnRouter.h"
#include "personal/SubListEntity.h"

#include <optional>

// The column router as the subscription screens run it on a subscribable column: the column
// router's table without the letters hub, and the target pushed with no delegate and no opener
// marker, so that it shows a back button.
class SubscriptionColumnRouter
{
public:
    static std::optional<ColumnRoute> route(const SubListEntity &column,
                                            const ColumnRouter::HasSubColumns &hasSubColumns = ColumnRouter::groupHasSubColumns);
    // Pushes the column's screen, animated; none when nothing matches or no maker is handed in.
    static platform::ViewController *open(const SubListEntity &column, const ScreenMakers &makers);
};
