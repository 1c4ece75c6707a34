/*
 * Adds one picture view to the row, taking the screen's width once, when the cell is made.
 */
#include "reports/BigImageCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

BigImageCell::BigImageCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bigImage(new platform::ImageView(QRectF(0, 0, platform::Screen::width(), 100), contentView()))
{
}
