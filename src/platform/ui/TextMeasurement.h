#pragma once

#include <QFlags>
#include <QFont>
#include <QSizeF>
#include <QString>

namespace platform {

// How much room a text needs when laid out as lines in a box: the device's bounding-rectangle
// measure, on the real fonts. Lines wrap at word boundaries (anywhere between Chinese
// characters); only lines that fit wholly under the box's height count.
class TextMeasurement
{
public:
    enum class Option {
        UsesLineFragmentOrigin = 0x1,
        UsesFontLeading = 0x2,
        TruncatesLastVisibleLine = 0x4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // Width and height of the laid-out lines, unrounded. Without line-fragment origin the text
    // is measured as one line, as the device does.
    static QSizeF boundingSize(const QString &text, const QFont &font, const QSizeF &box,
                               Options options = Option::UsesLineFragmentOrigin);

    // The height of the text at the width under the height limit; 0 for an empty text.
    static double height(const QString &text, const QFont &font, double width, double heightLimit,
                         Options options = Option::UsesLineFragmentOrigin);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TextMeasurement::Options)

} // namespace platform
