/*
 * Creates labels and lines as children of the given parent, and refits caption and value pairs to
 * their measured text. The two fitting functions work from the labels' current frame, text and
 * font, so those must be set beforehand.
 */
#include "lookups/LookupRows.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <cmath>

namespace {
// Wider than any screen: the width a one-line text takes when nothing bounds it.
constexpr double unlimitedWidth = 10000;
} // namespace

platform::Label *LookupRows::label(QWidget *parent, const QRectF &frame, const QString &text, const QColor &background,
                                   const QColor &textColor, Qt::Alignment alignment)
{
    auto *label = new platform::Label(frame, parent);
    label->setText(text);
    label->setBackgroundColor(background);
    label->setTextColor(textColor);
    label->setTextAlignment(alignment);
    return label;
}

platform::Label *LookupRows::smallLabel(QWidget *parent, const QRectF &frame, const QString &text, const QColor &background,
                                        const QColor &textColor, Qt::Alignment alignment)
{
    platform::Label *small = label(parent, frame, text, background, textColor, alignment);
    small->setFont(platform::Font::systemFontOfSize(14));
    return small;
}

// The source gives up on its left what the caption gains, and its right edge stays put. A caption
// at 0, 80 wide, whose text needs 91.2 becomes 92 wide; a source from 80 to 320 then starts at 92
// and is 228 wide.
void LookupRows::joinSourceBand(platform::Label *caption, platform::Label *source)
{
    const QRectF captionFrame = caption->frame();
    const double needed = std::ceil(caption->sizeThatFits(unlimitedWidth).width());
    const double captionWidth = qMax(captionFrame.width(), needed);
    caption->setFrame(captionFrame.left(), captionFrame.top(), captionWidth, captionFrame.height());
    const QRectF sourceFrame = source->frame();
    const double left = captionFrame.left() + captionWidth;
    source->setFrame(left, sourceFrame.top(), sourceFrame.right() - left, sourceFrame.height());
    source->setLineBreakMode(platform::Label::LineBreakMode::TruncatingTail);
}

void LookupRows::fitBesideCaption(platform::Label *value, const platform::Label *caption)
{
    const QRectF frame = value->frame();
    const double needed = std::ceil(value->sizeThatFits(unlimitedWidth).width());
    const double captionEnd = caption->frame().left() + caption->inkRect().right() + captionGap;
    // The inner minimum only ever grows the value leftwards, and the outer maximum lets the
    // caption win. With a frame from 100 to 300 and a captionEnd of 90, a text needing 120 keeps
    // left at 100, while one needing 250 would start at 50 and is held at 90.
    const double left = qMax(captionEnd, qMin(frame.left(), frame.right() - needed));
    value->setFrame(left, frame.top(), frame.right() - left, frame.height());
    if (!value->showsWholeText())
        value->setLineBreakMode(platform::Label::LineBreakMode::TruncatingTail);
}

platform::View *LookupRows::line(QWidget *parent, double y, double width)
{
    auto *line = new platform::View(QRectF(0, y, width, 1), parent);
    line->setBackgroundColor(lineGrey);
    return line;
}
