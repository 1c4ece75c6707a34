#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

// Colour, range and debug-log helpers of the base library.
class CommonUtil
{
public:
    struct Range
    {
        int location = 0;
        int length = 0;
    };

    // Six hexadecimal digits, with "#" or "0X" allowed in front, give an opaque colour;
    // anything else the fully transparent colour.
    static QColor colorWithHexString(const QString &text);
    static Range getRange(int start, int end);
    // One console line: the message; with an object "message:" and the object, placed where the
    // type's "%@" stands when a type is given.
    static void log4c(const QString &message, const QVariant &obj, const std::optional<QString> &type);
    static void log4c(const QString &message, const QVariant &obj);

    // A value as the console shows it.
    static QString describe(const QVariant &value);
};
