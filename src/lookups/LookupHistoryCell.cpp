#include "lookups/LookupHistoryCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

LookupHistoryCell::LookupHistoryCell(Style style, const QString &reuseIdentifier, const Look &look, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    m_dataLabel = makeLabel(look.data, look.alignment);
    m_msgLabel = makeLabel(look.msg, look.alignment);
    m_amtLabel = makeLabel(look.amt, look.alignment);
    m_cuntLabel = makeLabel(look.cunt, look.alignment);
    m_cuntLabel->setNumberOfLines(0);
}

Label *LookupHistoryCell::makeLabel(const QColor &color, Qt::Alignment alignment)
{
    auto *label = new Label(contentView());
    // Small enough for the 15-point rows.
    label->setFont(Font::systemFontOfSize(12));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

void LookupHistoryCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double top = (contentView()->bounds().height() - 15) / 2;
    m_dataLabel->setFrame(5, top, 80, 15);
    m_msgLabel->setFrame(95, top, 60, 15);
    m_amtLabel->setFrame(175, top, 40, 15);
    m_cuntLabel->setFrame(235, top, 80, 15);
}
