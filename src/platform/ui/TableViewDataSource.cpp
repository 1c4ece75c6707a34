#include "platform/ui/TableViewDataSource.h"

namespace platform {

int TableViewDataSource::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

} // namespace platform
