#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

#include <optional>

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
    // The id of the item the row shows, for rows whose items have ids: a look the row keeps
    // (a press) goes with its item when a reload moves it. Not answered by default: the table
    // knows a row by its place only.
    virtual std::optional<QString> itemIdentifierForRowAtIndexPath(TableView *table, const IndexPath &indexPath);
};

} // namespace platform
