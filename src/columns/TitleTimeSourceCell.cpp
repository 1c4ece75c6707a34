#include "columns/TitleTimeSourceCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

// The source may wrap onto a second line beside the time.
TitleTimeSourceCell::TitleTimeSourceCell(const QString &reuseIdentifier, QWidget *parent)
    : TimeSourceCell(reuseIdentifier, 0, parent)
{
}

void TitleTimeSourceCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double ch = bottom()->bounds().height();
    titleLable()->setFrame(10, 10, cw - 20, titleHeight(titleLable()->text(), cw - 20));
    placeTime(10);
    sourceLable()->setFrame(cw - 210, ch - 35, 200, 35);
}
