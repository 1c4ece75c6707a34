#pragma once

#include "platform/ui/IndexPath.h"

class QWidget;

namespace platform {

class TableView;
class TableViewCell;

// What a table asks and tells about its rows. Every call has the device's answer for a
// delegate that does not implement it: the table's row height, no section headers or footers,
// rows that highlight, and nothing done on selection.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;

    // Asked for every row at each reload, before any cell.
    virtual double heightForRowAtIndexPath(TableView *table, const IndexPath &indexPath);
    virtual double heightForHeaderInSection(TableView *table, int section);
    virtual QWidget *viewForHeaderInSection(TableView *table, int section);
    virtual double heightForFooterInSection(TableView *table, int section);
    virtual QWidget *viewForFooterInSection(TableView *table, int section);

    virtual void willDisplayCell(TableView *table, TableViewCell *cell, const IndexPath &indexPath);
    virtual bool shouldHighlightRowAtIndexPath(TableView *table, const IndexPath &indexPath);
    virtual void didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath);
    virtual void didDeselectRowAtIndexPath(TableView *table, const IndexPath &indexPath);
};

} // namespace platform
