#include "columns/BaseCardListtTileCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

BaseCardListtTileCell::BaseCardListtTileCell(const QRectF &frame, QWidget *parent)
    : CardItemCell(frame, parent)
{
    setBackgroundColor(Qt::white);
    layoutSubviews();
}

void BaseCardListtTileCell::layoutSubviews()
{
    const double cw = contentView()->bounds().width();
    titleLable()->setFrame(10, 10, cw - 20, 51);
    timeLable()->setFrame(10, 65, 68, 10);
    sourceLable()->setFrame(cw - 180, 65, 170, 10);
    bottomBorder()->setFrame(0, 89, Screen::width() - 14, 1);
}
