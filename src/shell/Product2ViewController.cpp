/*
 * Sets up TileMenuViewController with a logo, a 280 by 50 item size and a factory making
 * Product2CollectionViewCell rows; all behaviour is inherited.
 */
#include "shell/Product2ViewController.h"

#include "shell/Product2CollectionViewCell.h"

Product2ViewController::Product2ViewController(QObject *parent)
    : TileMenuViewController({QRectF(15, 30, 101, 25), QStringLiteral("left_logo.png"), QSizeF(280, 50), QStringLiteral("Product2Cell"),
                              [](const QRectF &frame) { return new Product2CollectionViewCell(frame); }},
                             MenuRouter::Interactions::WithoutBlogAndHubs, parent)
{
}
