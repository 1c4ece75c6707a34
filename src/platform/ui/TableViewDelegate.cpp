#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace platform {

double TableViewDelegate::heightForRowAtIndexPath(TableView *table, const IndexPath &)
{
    return table->rowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView *, int)
{
    return 0;
}

QWidget *TableViewDelegate::viewForHeaderInSection(TableView *, int)
{
    return nullptr;
}

double TableViewDelegate::heightForFooterInSection(TableView *, int)
{
    return 0;
}

QWidget *TableViewDelegate::viewForFooterInSection(TableView *, int)
{
    return nullptr;
}

void TableViewDelegate::willDisplayCell(TableView *, TableViewCell *, const IndexPath &)
{
}

bool TableViewDelegate::shouldHighlightRowAtIndexPath(TableView *, const IndexPath &)
{
    return true;
}

void TableViewDelegate::didSelectRowAtIndexPath(TableView *, const IndexPath &)
{
}

void TableViewDelegate::didDeselectRowAtIndexPath(TableView *, const IndexPath &)
{
}

} // namespace platform
