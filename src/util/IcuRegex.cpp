#include "util/IcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {
icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
} // namespace

bool IcuRegex::matchesWhole(const QString &pattern, const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = toIcu(text);
    icu::RegexMatcher matcher(toIcu(pattern), input, 0, status);
    if (U_FAILURE(status))
        return false;
    const bool matched = matcher.matches(status);
    return U_SUCCESS(status) && matched;
}

QString IcuRegex::replaceAll(const QString &text, const QString &pattern, const QString &replacement)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = toIcu(text);
    icu::RegexMatcher matcher(toIcu(pattern), input, 0, status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString result = matcher.replaceAll(toIcu(replacement), status);
    return U_SUCCESS(status) ? fromIcu(result) : text;
}
