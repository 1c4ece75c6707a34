#include "columns/OnePicCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QRectF>

using namespace platform;

OnePicCell::OnePicCell(PictureSide side, const QString &reuseIdentifier, QWidget *parent)
    : TimeSourceCell(reuseIdentifier, 1, parent)
    , m_side(side)
    , m_imageView(makePicture())
{
    m_imageView->layer()->setBorderWidth(1);
    m_imageView->layer()->setBorderColor(QColor(240, 240, 240));
    // The row is measured for a width other than the title's own: where the title needs more
    // lines than that gave it, its last line ends in "…".
    titleLable()->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
}

void OnePicCell::setCellData(const QList<TitleEntity> &list, int index)
{
    TimeSourceCell::setCellData(list, index);
    showPicture(m_imageView, pictures(list.at(index)), 0, QStringLiteral("mini"));
}

void OnePicCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double ch = bottom()->bounds().height();
    const double t = titleHeight(titleLable()->text(), cw - measureInset);
    // Centred against a title taller than the picture.
    const double pictureY = t + 20 < 66 ? 10 : 10 + (t + 20 - 66) / 2;
    const bool left = m_side == PictureSide::Left;
    const double textX = left ? 108 : 10;
    titleLable()->setFrame(textX, 10, titleWidth, t);
    m_imageView->setFrame(left ? 10 : 206, pictureY, 88, 66);
    placeTime(textX);
    sourceLable()->setFrame(QRectF(left ? 176 : 78, ch - 20, 120, 10));
}
