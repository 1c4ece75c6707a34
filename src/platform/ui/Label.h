#pragma once

#include "platform/ui/ViewBase.h"

#include <QLabel>

namespace platform {

// The device's label: one font and colour, aligned left, centre or right, the text block
// centred vertically, wrapped over numberOfLines lines (0: as many as fit) and cut at the tail.
class Label : public ViewBase<QLabel>
{
    Q_OBJECT
public:
    enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };

    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QRectF &frame, QWidget *parent = nullptr);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    Qt::Alignment textAlignment() const { return m_textAlignment; }
    // Left, centre or right; the vertical place is always the centre.
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);

    // The lines as they are drawn in the current bounds, the cut one ending in "…".
    QStringList visibleLines() const;
    // The size the text needs for the width (the current one when 0), within numberOfLines.
    QSizeF sizeThatFits(double width) const;
    // Keeps the origin and the width, takes the height the text needs.
    void sizeToFit();

protected:
    void paintContent(QPaintEvent *event) override;

private:
    QStringList layoutLines(double width, int maximumLines) const;

    QColor m_textColor = Qt::black;
    Qt::Alignment m_textAlignment = Qt::AlignLeft;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
};

} // namespace platform
