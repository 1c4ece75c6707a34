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
    // The least room between a caption's text and a value grown towards it.
    static constexpr double captionGap = 10;

    static platform::Label *label(QWidget *parent, const QRectF &frame, const QString &text, const QColor &background,
                                  const QColor &textColor, Qt::Alignment alignment = Qt::AlignLeft);
    // A label in the 14-point system font, as the history pages' bands and column heads are.
    static platform::Label *smallLabel(QWidget *parent, const QRectF &frame, const QString &text, const QColor &background,
                                       const QColor &textColor, Qt::Alignment alignment = Qt::AlignLeft);
    // The source band: the caption "   信息来源：" widened to its text, which this face draws
    // wider than the device's, and the source starting where it ends; a source longer than the
    // band ends in "…", as the device's one-line label cuts it.
    static void joinSourceBand(platform::Label *caption, platform::Label *source);
    // A right-aligned value over its caption's row: the value's frame grows leftwards by what
    // its text needs, up to a gap after the caption's text, so that the value keeps its right
    // edge and the caption stays whole; what is still too long ends in "…".
    static void fitBesideCaption(platform::Label *value, const platform::Label *caption);
    // A line (0, y, width, 1) in the rows' grey.
    static platform::View *line(QWidget *parent, double y, double width);
};
