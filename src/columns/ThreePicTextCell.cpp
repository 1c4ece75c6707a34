#include "columns/ThreePicTextCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

ThreePicTextCell::ThreePicTextCell(const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 0))
    , m_timeLable(makeLabel(12, detailColor(), Qt::AlignLeft, 1))
    , m_sourceLable(makeLabel(12, detailColor(), Qt::AlignRight, 1))
    , m_imageView1(makePicture())
    , m_imageView2(makePicture())
    , m_imageView3(makePicture())
    , m_hostImageView(makeBadge())
{
}

void ThreePicTextCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const TitleEntity &record = list.at(index);
    const QColor color = textColor(record);
    m_titleLable->setTextColor(color);
    m_timeLable->setTextColor(color);
    m_sourceLable->setTextColor(color);
    m_titleLable->setText(record.strInfoTitle.value_or(QString()));
    m_timeLable->setText(relativeTime(record));
    m_sourceLable->setText(record.strSource.value_or(QString()));
    const QStringList elements = pictures(record);
    const QString mini = QStringLiteral("mini");
    showPicture(m_imageView1, elements, 0, mini);
    showPicture(m_imageView2, elements, 1, mini);
    showPicture(m_imageView3, elements, 2, mini);
    changeHostImage(record);
}

void ThreePicTextCell::changeHostImage(const TitleEntity &record)
{
    ListCell::changeHostImage(record, m_timeLable, m_hostImageView);
}

void ThreePicTextCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double ch = bottom()->bounds().height();
    const double t = titleHeight(m_titleLable->text(), cw - 20);
    m_titleLable->setFrame(10, 10, cw - 20, t);
    m_imageView1->setFrame(10, t + 15, 88, 66);
    m_imageView2->setFrame(109, t + 15, 88, 66);
    m_imageView3->setFrame(208, t + 15, 88, 66);
    m_timeLable->setFrame(10, ch - 20, 68, 10);
    m_sourceLable->setFrame(cw - 225, ch - 20, 215, 10);
    m_hostImageView->setFrame(10, ch - 20, 20, 10);
}
