#include "columns/OnlyTitleCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

OnlyTitleCell::OnlyTitleCell(const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_titleLable(makeLabel(titleFontSize, unreadColor(), Qt::AlignLeft, 0))
{
}

void OnlyTitleCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const TitleEntity &record = list.at(index);
    m_titleLable->setTextColor(textColor(record));
    m_titleLable->setText(record.strInfoTitle.value_or(QString()));
    relayOut();
}

void OnlyTitleCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(bounds().height() - 10);
    const double cw = bottom()->bounds().width();
    m_titleLable->setFrame(10, 10, cw - 20, titleHeight(m_titleLable->text(), cw - 20));
}
