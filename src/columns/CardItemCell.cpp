#include "columns/CardItemCell.h"

#include "util/PentharUtil.h"

#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

CardItemCell::CardItemCell(const QRectF &frame, QWidget *parent)
    : CollectionViewCell(frame, parent)
    , m_titleLable(makeLabel(17, QColor(0x33, 0x33, 0x33), Qt::AlignLeft, 2))
    , m_timeLable(makeLabel(12, QColor(0x80, 0x80, 0x80), Qt::AlignLeft, 1))
    , m_sourceLable(makeLabel(12, QColor(0x80, 0x80, 0x80), Qt::AlignRight, 1))
    , m_bottomBorder(new View(contentView()))
{
    m_titleLable->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
    m_bottomBorder->setBackgroundColor(QColor(200, 200, 200));
    m_bottomBorder->setAlpha(0.5);
}

Label *CardItemCell::makeLabel(double fontSize, const QColor &color, Qt::Alignment alignment, int lines)
{
    auto *label = new Label(contentView());
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lines);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

void CardItemCell::setCellData(const QList<BaseCardEntity> &list, int index)
{
    const BaseCardEntity &item = list.at(index);
    m_titleLable->setText(item.strInfoTitle.value_or(QString()));
    m_sourceLable->setText(item.strSource.value_or(QString()));
    m_timeLable->setText(PentharUtil::stringFromIntervalSinceNow(Values::longLongValue(item.strInfoTime.value_or(QString()))));
}

void CardItemCell::setHighlighted(bool highlighted)
{
    CollectionViewCell::setHighlighted(highlighted);
    contentView()->setBackgroundColor(highlighted ? QColor(200, 200, 200) : QColor(Qt::white));
}

void CardItemCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    layoutSubviews();
}
