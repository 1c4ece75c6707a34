#pragma once

#include "columns/TitleEntity.h"

#include <QList>
#include <QString>

class ListCell;

namespace platform {
class TableView;
}

// Which of the nine cells draws a list item, and how high its row is: the item's own list cell
// style, else the list's default, read as a number; an item without a picture never gets a
// picture cell.
class ListCellStyle
{
public:
    // How a list sizes its rows. Only the article list measures the title; the others keep the
    // fixed heights of the cells, each reading the style its own way.
    enum class RowHeights {
        // The article list: the title's height decides, within each style's minimum.
        Measured,
        // The search lists: the item's listType alone, no list default and no picture test; a
        // title this face sets taller than the device did takes the measured row instead.
        ListTypeAlone,
        // The message centre: the style as the cell chooses it; a row without a picture is a
        // title row. A title this face sets taller than the device did takes the row the cell
        // that draws it needs instead, so that it keeps clear of the time under it.
        ByCell,
        // The favourites: as the message centre, but an empty listType counts as style 1.
        Favourites,
    };

    // The item's listType when it is not blank, else the list's tableStyle, as a number.
    static int styleValue(const TitleEntity &record, const QString &tableStyle);
    static bool hasPicture(const TitleEntity &record);
    // "kOnlyTitleCell_1" … "kOnlyPicLeftTwoCell_9": the cell class the item is drawn by.
    static QString reuseIdentifier(const TitleEntity &record, const QString &tableStyle);
    // A new cell of the class behind the reuse identifier.
    static ListCell *makeCell(const QString &reuseIdentifier);
    // The row's cell, reused from the table when it has one of its class, filled with the list.
    static ListCell *cellFor(platform::TableView *table, const QList<TitleEntity> &list, int row, const QString &tableStyle);
    static double heightForRow(const TitleEntity &record, const QString &tableStyle, RowHeights heights);
    // The fixed height of a style: 75 for 1, 155 for 6, 210 for 7, 160 for 8 and 9, 90 for any other.
    static double fixedHeight(int style);
    // The title's height in the list's title font at the width, at most 500.
    static double titleHeight(const TitleEntity &record, double width);
    // Cells that show a title and take the read colour when their row is marked read.
    static bool showsReadMark(const QString &reuseIdentifier);

private:
    // The fixed height of the cell that draws the record in the style: a picture style without a
    // picture draws a title row.
    static double cellHeight(const TitleEntity &record, int style);
    static double measuredHeight(const TitleEntity &record, int style);
    // The row the cell behind the reuse identifier needs to show the record whole.
    static double neededHeight(const TitleEntity &record, const QString &reuseIdentifier);
};
