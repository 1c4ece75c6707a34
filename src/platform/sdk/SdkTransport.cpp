#include "platform/sdk/SdkTransport.h"

#include "platform/net/HttpRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {

constexpr double timeOutSeconds = 15.0;

} // namespace

const QString SdkTransport::unreadableReply = QStringLiteral("unreadable reply");

void SdkTransport::post(QObject *owner, const QUrl &url, Effect effect, const Fields &fields, Done done,
                        const QString &fileField, const QString &filePath)
{
    auto *request = new HttpRequest(url, owner);
    request->setPostsForm(true);
    request->setChangesServer(effect == Effect::Changes);
    request->setTimeOutSeconds(timeOutSeconds);
    for (const auto &[name, value] : fields)
        request->setPostValue(name, value);
    if (!filePath.isEmpty())
        request->addFile(filePath, {}, QStringLiteral("application/octet-stream"), fileField);
    request->setCompletionBlock([done](const HttpRequest &reply) {
        if (reply.responseStatusCode() >= 500) {
            done(std::nullopt, QStringLiteral("The server answered with status %1").arg(reply.responseStatusCode()));
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(reply.responseData());
        if (!document.isObject()) {
            done(std::nullopt, unreadableReply);
            return;
        }
        done(document.object().toVariantMap(), QString());
    });
    request->setFailedBlock([done](const HttpRequest &reply) { done(std::nullopt, reply.error()); });
    request->startAsynchronous();
}

} // namespace platform
