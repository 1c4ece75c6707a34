#include "lookups/LookupRows.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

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

platform::View *LookupRows::line(QWidget *parent, double y, double width)
{
    auto *line = new platform::View(QRectF(0, y, width, 1), parent);
    line->setBackgroundColor(lineGrey);
    return line;
}
