/*
 * Splits a filled text at a marker and a unit, either to colour its parts or to read out the
 * amount between them.
 */
#include "lookups/ColoredAmount.h"

// Ranges are start and length. With marker 额 and unit 元, "帐户余额12.50元" gives {0,4}, {4,5} and
// {9,1}.
QList<platform::Label::ColorRange> ColoredAmount::changeTextColor(const QString &text, const Look &look)
{
    const qsizetype marker = look.marker.isEmpty() ? -1 : text.indexOf(look.marker);
    if (!look.marker.isEmpty() && marker < 0)
        return {};
    const qsizetype amountStart = look.marker.isEmpty() ? 0 : marker + look.marker.size();
    const qsizetype unit = text.indexOf(look.unit, amountStart);
    if (unit < 0)
        return {};
    QList<platform::Label::ColorRange> ranges;
    if (amountStart > 0)
        ranges.append({{0, int(amountStart)}, look.leadColor});
    // An empty amount still gets its range, with length 0.
    ranges.append({{int(amountStart), int(unit - amountStart)}, look.amountColor});
    ranges.append({{int(unit), int(look.unit.size())}, look.unitColor});
    return ranges;
}

std::optional<QString> ColoredAmount::amountOf(const QString &text, const QString &marker, const QString &unit)
{
    const qsizetype start = text.indexOf(marker);
    const qsizetype end = text.indexOf(unit);
    // Both searches start at the beginning of the text, so a unit standing before the marker's end
    // yields nothing; adjacent ones yield an empty string.
    if (start < 0 || end < start + marker.size())
        return std::nullopt;
    return text.mid(start + marker.size(), end - start - marker.size());
}

void ColoredAmount::show(platform::Label *label, const QString &text, const Look &look)
{
    label->setAttributedText(text, changeTextColor(text, look));
}
