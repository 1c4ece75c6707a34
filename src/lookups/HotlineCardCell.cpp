/*
 * Draws a table row as a white card on a transparent cell and leaves the card's own contents to
 * subclasses. The constructor makes the card and its line without frames. Each layout pass then
 * sizes both and hands the card's measurements to layoutCard.
 */
#include "lookups/HotlineCardCell.h"

#include "util/CommonUtil.h"

#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

HotlineCardCell::HotlineCardCell(const QString &reuseIdentifier, bool highlights, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_highlights(highlights)
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    m_cellView = new View(contentView());
    m_cellView->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_line = new View(m_cellView);
    m_line->setBackgroundColor(QColor(170, 170, 170));
}

void HotlineCardCell::setHighlighted(bool highlighted, bool)
{
    // The platform is always told to animate.
    TableViewCell::setHighlighted(highlighted, true);
    // Rows built without highlights keep their white card, since the selection style is None and
    // this is the only colour change here.
    if (m_highlights)
        m_cellView->setBackgroundColor(highlighted ? Palette::cellHighlight() : QColor(Qt::white));
}

void HotlineCardCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const QRectF content = contentView()->bounds();
    // A content area of 320 by 60 gives a card of 306 by 55, with its line at y 54.
    m_cellView->setFrame(7, 5, content.width() - 14, content.height() - 5);
    const double cardWidth = m_cellView->bounds().width();
    const double cardHeight = m_cellView->bounds().height();
    m_line->setFrame(0, cardHeight - 1, cardWidth, 1);
    layoutCard(cardWidth, cardHeight);
}
