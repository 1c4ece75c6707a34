#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The address that dials a number: the tel scheme with the number, as written, as its path.
// Text joined after "tel://" would make the number a host, and a host of digits only an IPv4
// address ("12345" would dial 0.0.48.57). A number that is no valid path (one with a blank, or
// starting with "//") gives an invalid address, which nothing dials.
class TelephoneUrl
{
public:
    static QUrl forNumber(const QString &number);
};

} // namespace platform
