#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

namespace platform {

// The outside services' wire: form posts answered with a JSON object. They travel on the portal's
// HTTP client, so that a post that changes something reaches its server at most once, as the
// portal's own posts do.
class SdkTransport
{
public:
    using Fields = QList<QPair<QString, QString>>;
    // The reply object, or nothing with a description of what went wrong: no answer, the
    // server's error page (a status of 500 or above) or a body that is no JSON object.
    using Done = std::function<void(const std::optional<QVariantMap> &reply, const QString &problem)>;

    // What a post does on its server: a read may be sent again after a dropped connection; a
    // change (a share, a registration, a report, a sign-in) never is.
    enum class Effect { Reads, Changes };

    // The problem of a completed exchange whose body is no JSON object.
    static const QString unreadableReply;

    // The post is the owner's: it goes when the owner goes, and then done never runs. With a
    // file path the post is multipart and carries the file under fileField.
    static void post(QObject *owner, const QUrl &url, Effect effect, const Fields &fields, Done done,
                     const QString &fileField = {}, const QString &filePath = {});
};

} // namespace platform
