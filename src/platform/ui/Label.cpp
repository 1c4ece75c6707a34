#include "platform/ui/Label.h"

#include "platform/ui/Font.h"

#include <QCache>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace platform {

namespace {
bool isTruncating(Label::LineBreakMode mode)
{
    return mode == Label::LineBreakMode::TruncatingTail || mode == Label::LineBreakMode::TruncatingHead
        || mode == Label::LineBreakMode::TruncatingMiddle;
}
} // namespace

Label::Label(QWidget *parent)
    : ViewBase<QLabel>(parent)
{
    setFont(Font::systemFontOfSize(17));
    layer()->setOverflow([this](const QRectF &frame) { return overflowFor(frame.size()); });
}

void Label::setText(const QString &text)
{
    QLabel::setText(text);
    layer()->refreshOverflow();
}

void Label::changeEvent(QEvent *event)
{
    ViewBase<QLabel>::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layer()->refreshOverflow();
}

Label::Label(const QRectF &frame, QWidget *parent)
    : Label(parent)
{
    setFrame(frame);
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    m_textAlignment = alignment & Qt::AlignHorizontal_Mask;
    layer()->refreshOverflow();
    update();
}

void Label::setNumberOfLines(int lines)
{
    m_numberOfLines = qMax(0, lines);
    layer()->refreshOverflow();
    update();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_lineBreakMode = mode;
    m_truncatesByChoice = isTruncating(mode);
    layer()->refreshOverflow();
    update();
}

void Label::setAttributedText(const QString &text, const QList<ColorRange> &colors)
{
    m_attributedText = text;
    m_colors = colors;
    setText(text);
    update();
}

bool Label::showsAttributedText() const
{
    return !m_colors.isEmpty() && text() == m_attributedText;
}

QColor Label::textColorAt(int index) const
{
    if (!showsAttributedText())
        return m_textColor;
    QColor color = m_textColor;
    // A later range wins where ranges overlap, as when attributes are added in turn.
    for (const auto &[range, rangeColor] : m_colors) {
        if (index >= range.location && index < range.location + range.length)
            color = rangeColor;
    }
    return color;
}

QStringList Label::layoutLines(double width, int maximumLines, QList<int> *starts, bool *wasCut) const
{
    const QString content = text();
    if (content.isEmpty() || width <= 0)
        return {};
    QString prepared = content;
    prepared.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const bool oneLine = maximumLines == 1;
    QTextLayout layout(prepared, font());
    QTextOption option;
    const bool wraps = !oneLine && m_lineBreakMode != LineBreakMode::Clipping;
    option.setWrapMode(m_lineBreakMode == LineBreakMode::CharWrapping ? QTextOption::WrapAnywhere
                                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (!wraps)
        option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    int cutStart = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (maximumLines > 0 && lines.size() == maximumLines) {
            cut = true;
            break;
        }
        cutStart = line.textStart();
        if (starts)
            starts->append(cutStart);
        lines.append(prepared.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
        if (!wraps) {
            cut = line.naturalTextWidth() > width || prepared.indexOf(QChar::LineSeparator) >= 0;
            break;
        }
    }
    layout.endLayout();
    if (wasCut)
        *wasCut = cut;
    const bool truncates = isTruncating(m_lineBreakMode) || oneLine;
    if (cut && truncates && !lines.isEmpty()) {
        // The last line that shows takes the rest of the text and is cut to the width.
        QString rest = prepared.mid(cutStart);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const Qt::TextElideMode mode = m_lineBreakMode == LineBreakMode::TruncatingHead     ? Qt::ElideLeft
                                       : m_lineBreakMode == LineBreakMode::TruncatingMiddle ? Qt::ElideMiddle
                                                                                            : Qt::ElideRight;
        const QFontMetricsF metrics(font());
        QString elided = metrics.elidedText(rest, mode, width);
        // The rest can fit only because its line breaks were joined; the cut must still show.
        if (elided == rest)
            elided = metrics.elidedText(lines.last() + QChar(0x2026), Qt::ElideRight, width);
        lines.last() = elided;
    }
    return lines;
}

int Label::lineLimitFor(double height) const
{
    if (m_numberOfLines > 0)
        return m_numberOfLines;
    const double lineHeight = QFontMetricsF(font()).height();
    return qMax(1, static_cast<int>(std::floor(height / lineHeight + 1e-6)));
}

int Label::visibleLineLimit() const
{
    return lineLimitFor(bounds().height());
}

QMarginsF Label::overflowFor(const QSizeF &size) const
{
    // A painted background or border would show the overflow.
    if (layer()->backgroundColor().alpha() > 0 || layer()->borderWidth() > 0)
        return {};
    const QStringList lines = layoutLines(size.width(), lineLimitFor(size.height()));
    const QFontMetricsF metrics(font());
    const double spill = std::ceil(qMax(0.0, lines.size() * metrics.height() - size.height()) / 2);
    // A glyph may run past its advance at a line's end (an "f", a "j"): the device draws it whole.
    const QRectF area(QPointF(), size);
    double left = 0;
    double right = size.width();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto [from, to] = inkSpan(metrics, lines.at(i), area, lineTop(metrics, lines.size(), i, area));
        left = qMin(left, from);
        right = qMax(right, to);
    }
    const auto reach = [](double overhang) { return overhang < leastVisibleOverhang ? 0.0 : std::ceil(overhang); };
    return {reach(-left), spill, reach(right - size.width()), spill};
}

QStringList Label::visibleLines() const
{
    return layoutLines(bounds().width(), visibleLineLimit());
}

bool Label::showsWholeText() const
{
    bool cut = false;
    layoutLines(bounds().width(), visibleLineLimit(), nullptr, &cut);
    return !cut;
}

QList<QRectF> Label::inkLines() const
{
    return inkLinesIn(visibleLines(), layer()->drawnBounds());
}

QList<QRectF> Label::inkLinesIn(const QStringList &lines, const QRectF &area) const
{
    const QFontMetricsF metrics(font());
    QList<QRectF> ink;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        ink.append(lineInk(font(), line, QPointF(lineStart(metrics.horizontalAdvance(line), area), lineTop(metrics, lines.size(), i, area) + metrics.ascent())));
    }
    return ink;
}

QPair<double, double> Label::inkSpan(const QFontMetricsF &metrics, const QString &line, const QRectF &area, double top) const
{
    const double advance = metrics.horizontalAdvance(line);
    const double x = lineStart(advance, area);
    if (line.isEmpty())
        return {x, x};
    // Only a line's first and last glyphs reach past its ends, each by its own ink: asked of the
    // glyph alone, once a font, since the outline of every line costs far more than its measure.
    // A character whose glyph it cannot tell alone (half a pair, a mark) takes the line's outline.
    const QChar first = line.front();
    const QChar last = line.back();
    const auto toldAlone = [](QChar c) { return !c.isSurrogate() && !c.isMark(); };
    if (!toldAlone(first) || !toldAlone(last)) {
        const QRectF ink = lineInk(font(), line, QPointF(x, top + metrics.ascent()));
        return {ink.left(), ink.right()};
    }
    const QRectF firstInk = glyphInk(first);
    const QRectF lastInk = glyphInk(last);
    const double from = firstInk.isEmpty() ? x : x + firstInk.left();
    const double to = lastInk.isEmpty() ? x + advance : x + advance - metrics.horizontalAdvance(last) + lastInk.right();
    return {from, to};
}

QRectF Label::glyphInk(QChar character) const
{
    // The fonts are few and so are the characters that end lines; the bound keeps a stream of
    // texts in many scripts from growing it without end.
    static QCache<QString, QRectF> known(4096);
    const QString key = font().key() + character;
    if (const QRectF *ink = known.object(key))
        return *ink;
    const QRectF ink = lineInk(font(), QString(character), QPointF());
    known.insert(key, new QRectF(ink));
    return ink;
}

double Label::lineStart(double width, const QRectF &area) const
{
    return m_textAlignment & Qt::AlignRight     ? area.right() - width
           : m_textAlignment & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                                 : area.left();
}

double Label::lineTop(const QFontMetricsF &metrics, qsizetype lineCount, qsizetype index, const QRectF &area)
{
    return area.top() + (area.height() - metrics.height() * lineCount) / 2 + metrics.height() * index;
}

QRectF Label::lineInk(const QFont &font, const QString &line, const QPointF &baselineStart)
{
    // The outlines, not the glyph boxes, which are rounded out to whole pixels.
    QPainterPath outline;
    outline.addText(baselineStart, font, line);
    return outline.boundingRect();
}

QRectF Label::inkRect() const
{
    QRectF ink;
    const QList<QRectF> lines = inkLines();
    for (const QRectF &line : lines)
        ink |= line;
    return ink;
}

QSizeF Label::sizeThatFits(double width) const
{
    const double available = width > 0 ? width : bounds().width();
    const QStringList lines = layoutLines(available, m_numberOfLines);
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return {qMin(widest, available), lines.size() * metrics.height()};
}

void Label::sizeToFit()
{
    const QSizeF size = sizeThatFits(0);
    setFrame(QRectF(frame().topLeft(), QSizeF(frame().width(), size.height())));
}

void Label::drawColoredLine(QPainter &painter, const QRectF &area, const QString &line, int start) const
{
    // Index of each shown character in the label's text: a joined "\r\n" counts two.
    const QString content = text();
    auto textIndex = [&](int preparedIndex) {
        int index = 0;
        for (int prepared = 0; prepared < preparedIndex && index < content.size(); ++prepared)
            index += content.mid(index, 2) == QLatin1String("\r\n") ? 2 : 1;
        return index;
    };
    const QFontMetricsF metrics(font());
    double x = lineStart(metrics.horizontalAdvance(line), area);
    int from = 0;
    while (from < line.size()) {
        // A cut line's ellipsis takes the colour of the character before it.
        const QColor color = textColorAt(textIndex(start + from));
        int to = from + 1;
        while (to < line.size() && textColorAt(textIndex(start + to)) == color)
            ++to;
        const QString run = line.mid(from, to - from);
        painter.setPen(color);
        painter.drawText(QRectF(x, area.top(), metrics.horizontalAdvance(run) + 1, area.height()), int(Qt::AlignLeft | Qt::AlignVCenter), run);
        x += metrics.horizontalAdvance(run);
        from = to;
    }
}

void Label::paintContent(QPaintEvent *)
{
    const QStringList lines = visibleLines();
    if (lines.isEmpty())
        return;
    QList<int> starts;
    if (showsAttributedText())
        layoutLines(bounds().width(), visibleLineLimit(), &starts);
    QPainter painter(this);
    layer()->clipContent(painter);
    painter.setFont(font());
    painter.setPen(m_textColor);
    const QFontMetricsF metrics(font());
    const double lineHeight = metrics.height();
    const QRectF area = layer()->drawnBounds();
    double y = area.top() + (area.height() - lineHeight * lines.size()) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF lineArea(area.left(), y, area.width(), lineHeight);
        if (i < starts.size())
            drawColoredLine(painter, lineArea, lines.at(i), starts.at(i));
        else
            painter.drawText(lineArea, int(m_textAlignment | Qt::AlignVCenter), lines.at(i));
        y += lineHeight;
    }
}

} // namespace platform
