#pragma once

#include <QString>

namespace platform {

// Percent escapes for a whole address, as the device adds them: every UTF-8 byte that may not
// stand in an address becomes "%XX" (upper-case hexadecimal); the characters an address may
// hold, its delimiters "/:?&=#" and "%" included, stay as they are. An address that already
// holds escapes therefore keeps them, and escaping twice changes nothing.
class UrlEscaping
{
public:
    static QString addPercentEscapes(const QString &address);
};

} // namespace platform
