/*
 * Draws a list row as a card holding a title and two captioned times. The constructor creates the
 * views and their fixed looks, layoutSubviews gives them their places, and whoever fills the row
 * sets the title and times through the accessors. The labels are children of the card, so their
 * positions count from its corner and they move with it.
 */
#include "reports/SurveyViewCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"

using namespace platform;

namespace {

// Makes a left-aligned, vertically centred label inside the card. It gets no frame here;
// layoutSubviews sets that.
Label *label(View *card, double fontSize, const QString &hexColour, const QString &text = QString())
{
    auto *label = new Label(card);
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextColor(CommonUtil::colorWithHexString(hexColour));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

} // namespace

SurveyViewCell::SurveyViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(new View(contentView()))
{
    setBackgroundColor(Qt::transparent);
    m_bottom->setBackgroundColor(Qt::white);
    const QString grey = QStringLiteral("#808080 ");
    m_titleLable = label(m_bottom, 17, QStringLiteral("#333333"));
    m_titleLable->setNumberOfLines(2);
    // A title longer than its two lines ends in "…".
    m_titleLable->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
    m_starTimeLebale = label(m_bottom, 11, grey, QStringLiteral("开始时间:"));
    m_endTimeLebale = label(m_bottom, 11, grey, QStringLiteral("结束时间:"));
    m_starTime = label(m_bottom, 11, grey);
    m_endTime = label(m_bottom, 11, grey);
}

void SurveyViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // cardX is virtual, so a subclass can shift the whole card without touching the label
    // positions below.
    m_bottom->setFrame(cardX(), 10, 300, 85);
    // The captions follow the title's 45-point box, whatever height its two lines take here.
    const QRectF title(10, 5, 280, 45);
    m_titleLable->setFrame(title);
    // Each frame is worked out from the one before, so the order matters. The title box ends at
    // 50, which puts the captions at 60. The start caption covers 10 to 60, its time 65 to 135,
    // and the end caption begins at 177.
    m_starTimeLebale->setFrame(10, title.bottom() + 10, 50, 11);
    const QRectF caption = m_starTimeLebale->frame();
    m_starTime->setFrame(caption.right() + 5, caption.y(), 70, caption.height());
    const QRectF start = m_starTime->frame();
    m_endTimeLebale->setFrame(start.right() + 42, caption.y(), caption.width(), caption.height());
    m_endTime->setFrame(m_endTimeLebale->frame().right() + 5, caption.y(), start.width(), start.height());
}

void SurveyViewCell::setHighlighted(bool highlighted, bool)
{
    TableViewCell::setHighlighted(highlighted, true);
    // The card is coloured here because it is what shows: the cell's own background is
    // transparent. The colour changes at once, whatever the animated argument says.
    m_bottom->setBackgroundColor(highlighted ? QColor(218, 218, 218) : QColor(Qt::white));
}
