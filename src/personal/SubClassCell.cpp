/*
 * A table cell with one centred label on a background square, both placed at fixed positions on
 * every layout pass.
 */
#include "personal/SubClassCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

SubClassCell::SubClassCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(new View(contentView()))
    , m_titleName(new Label(m_bottom))
{
    m_titleName->setTextAlignment(Qt::AlignCenter);
    m_titleName->setBackgroundColor(Qt::transparent);
}

void SubClassCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The square matches the 70-point row height and paneWidth of SubClassViewController; the
    // label is centred, as 25 + 20 + 25 = 70.
    m_bottom->setFrame(0, 0, 70, 70);
    m_titleName->setFrame(5, 25, 60, 20);
}
