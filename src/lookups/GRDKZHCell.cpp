/*
 * Styles a loan row with centred text and four colours; the labels come from the base class.
 */
#include "lookups/GRDKZHCell.h"

GRDKZHCell::GRDKZHCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : LookupHistoryCell(style, reuseIdentifier,
                        {Qt::AlignHCenter, QColor(134, 134, 134), QColor(106, 150, 225), QColor(134, 134, 134), QColor(242, 206, 133)},
                        parent)
{
}
