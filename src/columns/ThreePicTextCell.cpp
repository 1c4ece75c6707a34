#include "columns/ThreePicTextCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QRectF>

using namespace platform;

ThreePicTextCell::ThreePicTextCell(const QString &reuseIdentifier, QWidget *parent)
    : TimeSourceCell(reuseIdentifier, 1, parent)
    , m_imageView1(makePicture())
    , m_imageView2(makePicture())
    , m_imageView3(makePicture())
{
}

void ThreePicTextCell::setCellData(const QList<TitleEntity> &list, int index)
{
    TimeSourceCell::setCellData(list, index);
    const QStringList elements = pictures(list.at(index));
    const QString mini = QStringLiteral("mini");
    showPicture(m_imageView1, elements, 0, mini);
    showPicture(m_imageView2, elements, 1, mini);
    showPicture(m_imageView3, elements, 2, mini);
}

void ThreePicTextCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double ch = bottom()->bounds().height();
    const double t = titleHeight(titleLable()->text(), cw - 20);
    titleLable()->setFrame(10, 10, cw - 20, t);
    m_imageView1->setFrame(10, t + 15, 88, 66);
    m_imageView2->setFrame(109, t + 15, 88, 66);
    m_imageView3->setFrame(208, t + 15, 88, 66);
    placeTime(10);
    sourceLable()->setFrame(QRectF(cw - 225, ch - 20, 215, 10));
}
