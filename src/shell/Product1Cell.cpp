#include "shell/Product1Cell.h"

Product1Cell::Product1Cell(const QRectF &frame, QWidget *parent)
    : MenuTileCell({QStringLiteral("leftcellbg.png"), QStringLiteral("leftcellbg_selected.png"), QRectF(0, 0, 140, 60),
                    QRectF(10, 20, 20, 20), QRectF(45, 20, 80, 20), QColor(80, 80, 80)},
                   frame, parent)
{
}
