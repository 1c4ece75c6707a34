#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// The device's JSON parser: fragments allowed, JSON null kept as the null marker, and a
// parse error gives nothing.
class Json
{
public:
    static std::optional<QVariant> parse(const QByteArray &utf8);
    static std::optional<QVariant> parse(const QString &text);
    static QByteArray serialize(const QVariant &value);
};

} // namespace platform
