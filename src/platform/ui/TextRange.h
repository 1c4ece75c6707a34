#pragma once

#include <QString>

namespace platform {

// A range of a text in UTF-16 units, as the device counts them.
struct TextRange
{
    int location = 0;
    int length = 0;

    bool operator==(const TextRange &other) const = default;

    // The smallest range of `before` that, replaced by the returned text, gives `after`.
    static TextRange changed(const QString &before, const QString &after, QString *replacement);
};

} // namespace platform
