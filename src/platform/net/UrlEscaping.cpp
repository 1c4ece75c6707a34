#include "platform/net/UrlEscaping.h"

#include <QByteArray>

namespace platform {

namespace {

bool allowedInAddress(unsigned char byte)
{
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return true;
    static const QByteArray kept = QByteArrayLiteral("-_.!~*'();/?:@&=+$,#%");
    return kept.contains(char(byte));
}

} // namespace

QString UrlEscaping::addPercentEscapes(const QString &address)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (allowedInAddress(byte)) {
            escaped.append(c);
        } else {
            escaped.append('%');
            escaped.append(hex[byte >> 4]);
            escaped.append(hex[byte & 0x0F]);
        }
    }
    return QString::fromLatin1(escaped);
}

} // namespace platform
