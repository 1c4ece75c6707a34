/*
 * Draws a 280 by 50 menu row by passing pictures, frames and a text colour to MenuTileCell, then
 * sets an arrow at x 250 to 270, right of the last base rectangle, which ends at 230.
 */
#include "shell/Product2CollectionViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

Product2CollectionViewCell::Product2CollectionViewCell(const QRectF &frame, QWidget *parent)
    : MenuTileCell({QStringLiteral("leftCell_normal"), QStringLiteral("leftCell_normalSelect"), QRectF(0, 0, 280, 50),
                    QRectF(20, 15, 20, 20), QRectF(50, 15, 180, 20), QColor(31, 31, 31)},
                   frame, parent)
{
    m_arrowImage = new platform::ImageView(bottom());
    m_arrowImage->setImageNamed(QStringLiteral("BaseMultileft_arrow"));
}

void Product2CollectionViewCell::layoutSubviews()
{
    MenuTileCell::layoutSubviews();
    m_arrowImage->setFrame(250, 10, 20, 30);
}
