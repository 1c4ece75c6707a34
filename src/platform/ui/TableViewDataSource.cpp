#include "platform/ui/TableViewDataSource.h"

namespace platform {

int TableViewDataSource::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

std::optional<QString> TableViewDataSource::itemIdentifierForRowAtIndexPath(TableView *, const IndexPath &)
{
    return std::nullopt;
}

} // namespace platform
