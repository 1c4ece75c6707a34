#include "platform/ui/TextMeasurement.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <limits>

namespace platform {

QSizeF TextMeasurement::boundingSize(const QString &text, const QFont &font, const QSizeF &box, Options options)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font);
    const double lineHeight = options.testFlag(Option::UsesFontLeading) ? metrics.lineSpacing() : metrics.height();
    const bool wraps = options.testFlag(Option::UsesLineFragmentOrigin);
    const double width = wraps && box.width() > 0 ? box.width() : std::numeric_limits<double>::max() / 4;
    const double heightLimit = box.height() > 0 ? box.height() : std::numeric_limits<double>::max();

    // Hard line breaks end a line as they do when the text is drawn.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    lines.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption textOption;
    textOption.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double used = 0;
    double widest = 0;
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The first line always counts, as on the device, even when the box is lower than it.
        if (count > 0 && used + lineHeight > heightLimit)
            break;
        used += lineHeight;
        ++count;
        widest = qMax(widest, line.naturalTextWidth());
        if (!wraps)
            break;
    }
    layout.endLayout();
    if (options.testFlag(Option::TruncatesLastVisibleLine) && count > 0)
        widest = qMin(widest, width);
    return {widest, used};
}

double TextMeasurement::height(const QString &text, const QFont &font, double width, double heightLimit, Options options)
{
    return boundingSize(text, font, QSizeF(width, heightLimit), options).height();
}

} // namespace platform
