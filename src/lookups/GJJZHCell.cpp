/*
 * Styles a fund row with left alignment and four text colours; the labels come from the base
 * class.
 */
#include "lookups/GJJZHCell.h"

GJJZHCell::GJJZHCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : LookupHistoryCell(style, reuseIdentifier,
                        {Qt::AlignLeft, QColor(134, 134, 134), QColor(106, 150, 225), QColor(86, 164, 139), QColor(242, 206, 133)}, parent)
{
}
