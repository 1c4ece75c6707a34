/*
 * Lays out one opinion as a line with name and time above a wrapping text, and works out the row
 * height that text needs. The label's frame and the row height both come from contentHeight, so
 * they agree for the same text.
 */
#include "personal/CommentCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/PentharUtil.h"

using namespace platform;

namespace {
constexpr double commentContentTop = 30;
// The width and the font size feed both the label and its measurement; a change made for one alone
// would cut the text off or leave a gap.
constexpr double commentContentWidth = 260;
constexpr double commentContentFontSize = 16;
} // namespace

CommentCell::CommentCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_userNameLabel(new Label(contentView()))
    , m_timeLabel(new Label(contentView()))
    , m_contentLabel(new Label(contentView()))
{
    m_userNameLabel->setTextColor(QColor(255, 127, 0));
    m_userNameLabel->setFont(Font::systemFontOfSize(11));
    m_userNameLabel->setNumberOfLines(1);
    m_timeLabel->setTextColor(Qt::gray);
    m_timeLabel->setFont(Font::systemFontOfSize(11));
    m_timeLabel->setNumberOfLines(1);
    m_timeLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_contentLabel->setTextColor(Qt::darkGray);
    m_contentLabel->setFont(Font::systemFontOfSize(commentContentFontSize));
    m_contentLabel->setNumberOfLines(1000);
    for (Label *label : {m_userNameLabel, m_timeLabel, m_contentLabel})
        label->setBackgroundColor(Qt::transparent);
}

void CommentCell::layoutSubviews()
{
    // The base class lays out first, so that the frames set here are the ones that stay.
    TableViewCell::layoutSubviews();
    m_userNameLabel->setFrame(20, 5, 180, 15);
    m_timeLabel->setFrame(230, 5, 70, PentharUtil::calculateHeightOfLabelWithLableText(m_timeLabel->text()));
    m_contentLabel->setFrame(20, commentContentTop, commentContentWidth, contentHeight(m_contentLabel->text()));
}

double CommentCell::contentHeight(const QString &content)
{
    // Measured at the label's own width, not the wider box of the usual measure: a text that
    // fills one line of that box takes two in the label.
    return PentharUtil::calculateHeightOfLabelWithLableText(content, Font::systemFontOfSize(commentContentFontSize),
                                                            QSizeF(commentContentWidth, 500));
}

double CommentCell::heightForContent(const QString &content)
{
    // The 40 is the 30 above the text plus a margin of 10 below it. A text 38 high gives a row of
    // 78, with the label reaching from 30 to 68.
    return contentHeight(content) + 40;
}
