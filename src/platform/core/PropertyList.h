#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// Property-list files: dictionaries (QVariantMap), arrays (QVariantList), strings, integers,
// reals, booleans, data (QByteArray) and dates (QDateTime).
class PropertyList
{
public:
    // Nothing when the file is missing or is not a property list (XML or binary).
    static std::optional<QVariant> read(const QString &path);
    static std::optional<QVariant> fromData(const QByteArray &data);
    // Written as XML, atomically: a reader sees the old file or the new one, never a part.
    // XML cannot carry a NUL, so a value with one in a key or a text is refused whole: false,
    // and the file stays as it was.
    static bool write(const QString &path, const QVariant &value);
    // Empty for a value that is refused.
    static QByteArray toXml(const QVariant &value);
};

} // namespace platform
