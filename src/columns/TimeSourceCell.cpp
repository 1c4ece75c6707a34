#include "columns/TimeSourceCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QRectF>

using namespace platform;

TimeSourceCell::TimeSourceCell(const QString &reuseIdentifier, int sourceLines, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 0))
    , m_timeLable(makeLabel(12, detailColor(), Qt::AlignLeft, 1))
    , m_sourceLable(makeLabel(12, detailColor(), Qt::AlignRight, sourceLines))
    , m_hostImageView(makeBadge())
{
}

void TimeSourceCell::setCellData(const QList<TitleEntity> &list, int index)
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
    relayOut();
}

void TimeSourceCell::changeHostImage(const TitleEntity &record)
{
    ListCell::changeHostImage(record, m_timeLable, m_hostImageView);
}

void TimeSourceCell::placeTime(double x)
{
    const double y = bottom()->bounds().height() - 20;
    m_timeLable->setFrame(QRectF(x, y, 68, 10));
    m_hostImageView->setFrame(x, y, 20, 10);
}
