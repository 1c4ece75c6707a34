#pragma once

#include <QString>

// Regular expressions as the device runs them (ICU syntax and semantics).
class IcuRegex
{
public:
    // True when the pattern matches the whole text; false for an invalid pattern.
    static bool matchesWhole(const QString &pattern, const QString &text);
    // Every match replaced (ICU replacement syntax); the text unchanged for an invalid pattern.
    static QString replaceAll(const QString &text, const QString &pattern, const QString &replacement);
};
