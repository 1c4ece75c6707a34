/*
 * Stacks a question's title and its count in two labels under the content view. The layout
 * measures m_titiName, so whoever fills the cell sets that as well as the label's text.
 */
#include "reports/OnlineCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

OnlineCell::OnlineCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_titleLable(new Label(contentView()))
    , m_numbers(new Label(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    m_titleLable->setFont(Font::systemFontOfSize(17));
    m_titleLable->setTextColor(Palette::cellTitleText());
    m_titleLable->setNumberOfLines(1000);
    m_titleLable->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_numbers->setFont(Font::systemFontOfSize(11));
    m_numbers->setTextColor(Palette::cellTitleText());
    m_numbers->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void OnlineCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The font must match the one given to the title label. A measured 19 makes the label 40 high
    // with the count at y 50; a measured 60 makes it 80 high with the count at y 90.
    const double h = TextMeasurement::height(m_titiName, Font::systemFontOfSize(17), 276, 1000);
    m_titleLable->setFrame(10, 10, 300, h < 20 ? 40 : h + 20);
    m_numbers->setFrame(240, m_titleLable->frame().bottom(), 60, 15);
}
