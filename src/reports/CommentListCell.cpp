/*
 * Makes a card on the content view and puts the three labels on it, so frames given to the labels
 * count from the card's corner. The code sets colours and fonts only and places nothing.
 */
#include "reports/CommentListCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

CommentListCell::CommentListCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(new View(contentView()))
    , m_titleLable(new Label(m_bottom))
    , m_starTime(new Label(m_bottom))
    , m_name(new Label(m_bottom))
{
    setBackgroundColor(Palette::pageBackground());
    m_bottom->setBackgroundColor(Qt::white);
    m_titleLable->setFont(textFont());
    m_titleLable->setTextColor(Palette::cellTitleText());
    m_titleLable->setNumberOfLines(1000);
    m_titleLable->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (Label *small : {m_starTime, m_name}) {
        small->setFont(Font::systemFontOfSize(11));
        small->setTextColor(QColor(150, 150, 150));
        small->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Shared with the list, which measures the opinion in this face; changing the size here changes
// the row heights too.
QFont CommentListCell::textFont()
{
    return Font::systemFontOfSize(17);
}
