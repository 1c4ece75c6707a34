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
    // The item's listType when it is not blank, else the list's tableStyle, as a number.
    static int styleValue(const TitleEntity &record, const QString &tableStyle);
    static bool hasPicture(const TitleEntity &record);
    // "kOnlyTitleCell_1" … "kOnlyPicLeftTwoCell_9": the cell class the item is drawn by.
    static QString reuseIdentifier(const TitleEntity &record, const QString &tableStyle);
    // A new cell of the class behind the reuse identifier.
    static ListCell *makeCell(const QString &reuseIdentifier);
    // The row's cell, reused from the table when it has one of its class, filled with the list.
    static ListCell *cellFor(platform::TableView *table, const QList<TitleEntity> &list, int row, const QString &tableStyle);
    static double heightForRow(const TitleEntity &record, const QString &tableStyle);
    // The title's height in the list's title font at the width, at most 500.
    static double titleHeight(const TitleEntity &record, double width);
    // Cells that show a title and take the read colour when their row is marked read.
    static bool showsReadMark(const QString &reuseIdentifier);
};
