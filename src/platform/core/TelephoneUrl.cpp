#include "platform/core/TelephoneUrl.h"

namespace platform {

QUrl TelephoneUrl::forNumber(const QString &number)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number, QUrl::StrictMode);
    return url;
}

} // namespace platform
