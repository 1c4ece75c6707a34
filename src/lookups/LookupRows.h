#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;

namespace platform {
class Label;
class View;
}

// The plain parts the lookup account pages are laid out of: labels on a colour and the
// one-point grey lines between rows.
class LookupRows
{
public:
    static inline const QColor lineGrey = QColor(221, 221, 221);

    static platform::Label *label(QWidget *parent, const QRectF &frame, const QString &text, const QColor &background,
                                  const QColor &textColor, Qt::Alignment alignment = Qt::AlignLeft);
    // A label in the 14-point system font, as the history pages' bands and column heads are.
    static platform::Label *smallLabel(QWidget *parent, const QRectF &frame, const QString &text, const QColor &background,
                                       const QColor &textColor, Qt::Alignment alignment = Qt::AlignLeft);
    // A line (0, y, width, 1) in the rows' grey.
    static platform::View *line(QWidget *parent, double y, double width);
};
