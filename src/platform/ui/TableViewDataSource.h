#pragma once

#include "platform/ui/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

// Where a table gets its sections, rows and cells. A cell is asked for only when its row comes
// into view; the data source dequeues one by reuse identifier or makes a new one.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView *table);
    virtual int numberOfRowsInSection(TableView *table, int section) = 0;
    virtual TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) = 0;
};

} // namespace platform
