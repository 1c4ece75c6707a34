#pragma once

#include "platform/ui/TextRange.h"
#include "platform/ui/ViewBase.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QMarginsF>
#include <QPair>

namespace platform {

// The device's label: one font and colour, aligned left, centre or right, the text block
// centred vertically, wrapped over numberOfLines lines (0: as many as fit) and cut at the tail.
// As on the device, the lines are not cut at the frame: a frame shorter than the lines it is
// asked to hold (this face's lines are taller than the device's) draws them about its centre,
// and a glyph that runs past its advance at a line's side draws whole.
class Label : public ViewBase<QLabel>
{
    Q_OBJECT
public:
    enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };

    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QRectF &frame, QWidget *parent = nullptr);

    void setText(const QString &text);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    Qt::Alignment textAlignment() const { return m_textAlignment; }
    // Left, centre or right; the vertical place is always the centre.
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    // Whether the screen chose to cut this label's text with "…" (a truncating mode set on
    // purpose), as for a headline that may run longer than its row; the default mode does not count.
    bool truncatesByChoice() const { return m_truncatesByChoice; }

    // The device's attributed text, as far as colours go: the text with its own colour over
    // each range, the text colour elsewhere. The colours hold while the label shows that text.
    using ColorRange = QPair<TextRange, QColor>;
    void setAttributedText(const QString &text, const QList<ColorRange> &colors);
    // The colour the character at the index is drawn in.
    QColor textColorAt(int index) const;

    // The lines as they are drawn in the current bounds, the cut one ending in "…".
    QStringList visibleLines() const;
    // Whether those lines hold the whole text, nothing cut or left out.
    bool showsWholeText() const;
    // A glyph's side past an edge by less than this covers too little of a pixel to show.
    static constexpr double leastVisibleOverhang = 0.1;
    // Where the glyphs of those lines are drawn, in the widget's coordinates: line by line, and all.
    QList<QRectF> inkLines() const;
    QRectF inkRect() const;
    // The size the text needs for the width (the current one when 0), within numberOfLines.
    QSizeF sizeThatFits(double width) const;
    // Keeps the origin and the width, takes the height the text needs.
    void sizeToFit();

protected:
    void paintContent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The lines for the width, and where each starts in the text with its line ends joined.
    QStringList layoutLines(double width, int maximumLines, QList<int> *starts = nullptr, bool *cut = nullptr) const;
    int visibleLineLimit() const;
    int lineLimitFor(double height) const;
    // Where the glyphs of the lines are drawn in the area, line by line.
    QList<QRectF> inkLinesIn(const QStringList &lines, const QRectF &area) const;
    // Where a line of the width starts in the area, as the alignment puts it, and where the line
    // of the index among the count has its top, the block centred in the area.
    double lineStart(double width, const QRectF &area) const;
    static double lineTop(const QFontMetricsF &metrics, qsizetype lineCount, qsizetype index, const QRectF &area);
    static QRectF lineInk(const QFont &font, const QString &line, const QPointF &baselineStart);
    // From where to where the line's glyphs and its advance reach across, its top at the given
    // height of the area.
    QPair<double, double> inkSpan(const QFontMetricsF &metrics, const QString &line, const QRectF &area, double top) const;
    // The ink of the character's glyph in the label's font, from its origin on the baseline.
    QRectF glyphInk(QChar character) const;
    // How far the widget reaches past the frame to draw the lines whole.
    QMarginsF overflowFor(const QSizeF &size) const;
    bool showsAttributedText() const;
    void drawColoredLine(QPainter &painter, const QRectF &area, const QString &line, int start) const;

    QColor m_textColor = Qt::black;
    Qt::Alignment m_textAlignment = Qt::AlignLeft;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
    bool m_truncatesByChoice = false;
    QString m_attributedText;
    QList<ColorRange> m_colors;
};

} // namespace platform
