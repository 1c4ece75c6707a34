/*
 * Draws one matter as a white card with three labels on a transparent cell. The constructor
 * creates and styles the views but gives them no frames; setCellData() writes the texts of a row
 * and layoutSubviews() places everything. The title's height depends on its text, so each fill
 * ends with a new layout, which a reused cell needs to lose the height of its former title.
 */
#include "letters/ThingTableViewCell.h"

#include "letters/ChannelWithAllCell.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"

#include <algorithm>

using namespace platform;

ThingTableViewCell::ThingTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    m_bottom = new View(contentView());
    m_bottom->setBackgroundColor(Qt::white);
    m_titleLable = new Label(m_bottom);
    m_titleLable->setFont(Font::systemFontOfSize(17));
    m_titleLable->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    m_titleLable->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLable->setNumberOfLines(2);
    m_titleLable->setLineBreakMode(Label::LineBreakMode::TruncatingTail);
    m_titleLable->setBackgroundColor(Qt::transparent);
    // The colour is written with a trailing blank, which the parser trims.
    const QColor grey = CommonUtil::colorWithHexString(QStringLiteral("#808080 "));
    m_timeLable = new Label(m_bottom);
    m_timeLable->setFont(Font::systemFontOfSize(12));
    m_timeLable->setTextColor(grey);
    m_timeLable->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timeLable->setBackgroundColor(Qt::transparent);
    m_sourceLable = new Label(m_bottom);
    m_sourceLable->setFont(Font::systemFontOfSize(12));
    m_sourceLable->setTextColor(grey);
    m_sourceLable->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sourceLable->setBackgroundColor(Qt::transparent);
}

void ThingTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The card starts 5 down and is 85 high, which adds up to the 90 of
    // ThingTableViewController::rowHeight; the 5 at the top is the gap between cards. On a screen
    // 320 wide the card is 306 wide and the title 286.
    m_bottom->setFrame(7, 5, Screen::width() - 14, 85);
    const double titleWidth = m_bottom->frame().width() - 20;
    // The label is only as tall as its text needs, and at most 51. A long title thus ends at 61,
    // clear of the line at 65.
    m_titleLable->setFrame(10, 10, titleWidth, std::min(51.0, m_titleLable->sizeThatFits(titleWidth).height()));
    m_timeLable->setFrame(10, 65, 150, 10);
    // The time ends at 160, so the state runs from 165 to 285.
    m_sourceLable->setFrame(m_timeLable->frame().right() + 5, 65, 120, 10);
}

void ThingTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    // The base class gets true whatever the caller passed for animated.
    TableViewCell::setHighlighted(highlighted, true);
    Q_UNUSED(animated);
    // The card hides most of the cell's own background, so the highlight has to be painted on the
    // card and taken off again here.
    m_bottom->setBackgroundColor(highlighted ? Palette::cellHighlight() : QColor(Qt::white));
}

void ThingTableViewCell::setCellData(const QList<QVariantMap> &rows, int index)
{
    // An index outside the list yields an empty map instead of an out-of-bounds access.
    const QVariantMap row = rows.value(index);
    const auto shown = [&row](const char *key) {
        const QString value = Values::textOf(row, QString::fromLatin1(key));
        // A value that StringUtil counts as empty leaves nothing after its caption; the title
        // below is shown without this check.
        return StringUtil::isEmpty(value, true) ? QString() : value;
    };
    m_titleLable->setText(Values::textOf(row, QStringLiteral("title")));
    m_timeLable->setText(QStringLiteral("提交时间：%1").arg(shown("submitdate")));
    m_sourceLable->setText(QStringLiteral("处理状态：%1").arg(shown("state")));
    layoutSubviews();
}
