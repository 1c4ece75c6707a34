#include "columns/TopicNoPicCell.h"

const QString TopicNoPicCell::identifier = QStringLiteral("TopicNoPicCell");

TopicNoPicCell::TopicNoPicCell(Style, const QString &reuseIdentifier, QWidget *parent)
    : TopicTitleCell(reuseIdentifier, 10, 20, 286, parent)
{
    setSelectionStyle(SelectionStyle::None);
}
