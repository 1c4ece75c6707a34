#include "columns/OnePicCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

OnePicCell::OnePicCell(PictureSide side, const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_side(side)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 0))
    , m_timeLable(makeLabel(12, detailColor(), Qt::AlignLeft, 1))
    , m_sourceLable(makeLabel(12, detailColor(), Qt::AlignRight, 1))
    , m_imageView(makePicture())
    , m_hostImageView(makeBadge())
{
    m_imageView->layer()->setBorderWidth(1);
    m_imageView->layer()->setBorderColor(QColor(240, 240, 240));
}

void OnePicCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const TitleEntity &record = list.at(index);
    const QColor color = textColor(record);
    m_titleLable->setTextColor(color);
    m_timeLable->setTextColor(color);
    m_sourceLable->setTextColor(color);
    m_titleLable->setText(record.strInfoTitle.value_or(QString()));
    m_timeLable->setText(relativeTime(record));
    m_sourceLable->setText(record.strSource.value_or(QString()));
    showPicture(m_imageView, pictures(record), 0, QStringLiteral("mini"));
    changeHostImage(record);
}

void OnePicCell::changeHostImage(const TitleEntity &record)
{
    ListCell::changeHostImage(record, m_timeLable, m_hostImageView);
}

void OnePicCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double ch = bottom()->bounds().height();
    const double t = titleHeight(m_titleLable->text(), cw - measureInset);
    // Centred against a title taller than the picture.
    const double pictureY = t + 20 < 66 ? 10 : 10 + (t + 20 - 66) / 2;
    const bool left = m_side == PictureSide::Left;
    const double textX = left ? 108 : 10;
    m_titleLable->setFrame(textX, 10, titleWidth, t);
    m_imageView->setFrame(left ? 10 : 206, pictureY, 88, 66);
    m_timeLable->setFrame(textX, ch - 20, 68, 10);
    m_sourceLable->setFrame(left ? 176 : 78, ch - 20, 120, 10);
    m_hostImageView->setFrame(textX, ch - 20, 20, 10);
}
