#include "columns/TitleTimeSourceCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

TitleTimeSourceCell::TitleTimeSourceCell(const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 0))
    , m_timeLable(makeLabel(12, detailColor(), Qt::AlignLeft, 1))
    , m_hostImageView(makeBadge())
    , m_sourceLable(makeLabel(12, detailColor(), Qt::AlignRight, 0))
{
}

void TitleTimeSourceCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const TitleEntity &record = list.at(index);
    const QColor color = textColor(record);
    m_titleLable->setTextColor(color);
    m_timeLable->setTextColor(color);
    m_sourceLable->setTextColor(color);
    m_titleLable->setText(record.strInfoTitle.value_or(QString()));
    m_timeLable->setText(relativeTime(record));
    m_sourceLable->setText(record.strSource.value_or(QString()));
    changeHostImage(record);
}

void TitleTimeSourceCell::changeHostImage(const TitleEntity &record)
{
    ListCell::changeHostImage(record, m_timeLable, m_hostImageView);
}

void TitleTimeSourceCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double ch = bottom()->bounds().height();
    m_titleLable->setFrame(10, 10, cw - 20, titleHeight(m_titleLable->text(), cw - 20));
    m_timeLable->setFrame(10, ch - 20, 68, 10);
    m_hostImageView->setFrame(10, ch - 20, 20, 10);
    m_sourceLable->setFrame(cw - 210, ch - 35, 200, 35);
}
