#include "lookups/LookupHistoryCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QList>

using namespace platform;

LookupHistoryCell::LookupHistoryCell(Style style, const QString &reuseIdentifier, const Look &look, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_alignment(look.alignment)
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
    // Left-aligned figures draw where the device draws them whatever their frame's width, so
    // each may take the room up to the next column: this face's wider digits then show whole.
    if (m_alignment & Qt::AlignLeft) {
        const QList<Label *> columns{m_dataLabel, m_msgLabel, m_amtLabel, m_cuntLabel};
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QRectF frame = columns.at(i)->frame();
            const double end = i + 1 < columns.size() ? columns.at(i + 1)->frame().left() : contentView()->bounds().width();
            columns.at(i)->setFrame(frame.left(), frame.top(), qMax(frame.width(), end - columnGap - frame.left()), frame.height());
        }
    }
}
