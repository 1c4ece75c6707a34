#include "columns/HaveDetailCell.h"

#include "util/StringUtil.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QRectF>

using namespace platform;

HaveDetailCell::HaveDetailCell(const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 0))
    , m_timeLable(makeLabel(12, detailColor(), Qt::AlignRight, 1))
    , m_detailLable(makeLabel(12, detailColor(), Qt::AlignLeft, 1))
    , m_hostImageView(makeBadge())
{
    // The summary is a one-line glimpse: a longer one ends in "…".
    m_detailLable->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
}

void HaveDetailCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const TitleEntity &record = list.at(index);
    const QColor color = textColor(record);
    m_titleLable->setTextColor(color);
    m_timeLable->setTextColor(color);
    m_detailLable->setTextColor(color);
    const QString title = record.strInfoTitle.value_or(QString());
    m_titleLable->setText(title.size() > titleLimit ? StringUtil::subString(title, 0, titleLimit) : title);
    m_timeLable->setText(relativeTime(record));
    m_detailLable->setText(record.strInfoSubtext.value_or(QString()));
    changeHostImage(record);
    relayOut();
}

void HaveDetailCell::changeHostImage(const TitleEntity &record)
{
    ListCell::changeHostImage(record, m_timeLable, m_hostImageView);
}

void HaveDetailCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    const double t = titleHeight(m_titleLable->text(), cw - 20);
    m_titleLable->setFrame(10, 10, cw - 20, t);
    m_detailLable->setFrame(QRectF(10, t + 47 < 90 ? 63 : t + 20, cw - 20, 12));
    m_timeLable->setFrame(QRectF(cw - 78, 40, 68, 10));
    m_hostImageView->setFrame(cw - 28, 40, 22, 11);
}
