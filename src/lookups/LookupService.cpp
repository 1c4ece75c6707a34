/*
 * Sends one form post for a lookup member and sorts its outcome. The completion block tests the
 * status first, then asks PortalFormPost for a refusal, and only then passes the text to success.
 * The other endings show an alert before they call failed.
 */
#include "lookups/LookupService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlEscaping.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"
#include "util/VostraneUtil.h"

#include <QDebug>

const QString LookupService::failureMessage = QStringLiteral("请求超时！");

LookupService::LookupService(const QString &path, const QList<Field> &fields, QObject *owner)
    : m_path(path)
    , m_fields(fields)
    , m_owner(owner)
{
}

QString LookupService::builtInAddress() const
{
    return ServerAddresses::lookup() + m_path;
}

void LookupService::post(const QVariantMap &params, Success<QString> success, Failed failed) const
{
    // Offline, failed runs inside this call, before post returns, so a caller must have its
    // waiting state set before it posts.
    if (!platform::Reachability::shared().isReachable()) {
        VostraneUtil::alertView(QStringLiteral("网络连接已断开！"), QStringLiteral("确定"));
        if (failed)
            failed({Failure::Reason::Transport, QStringLiteral("offline")});
        return;
    }
    const QString url = platform::Values::textOf(params, QStringLiteral("url"));
    const QString address = StringUtil::isEmpty(url, true) ? builtInAddress() : url;
    platform::HttpRequest *request = PortalFormPost::create(platform::UrlEscaping::addPercentEscapes(address), m_owner);
    // Only the keys listed in m_fields are read into the form; other entries of params are not
    // posted from here.
    for (const Field &field : m_fields)
        request->setPostValue(field.postedAs, platform::Values::textOf(params, field.readAs));
    request->setTimeOutSeconds(timeOutSeconds);
    // failed is copied here because the failed block below needs it too; that block is its last
    // user and may move it.
    request->setCompletionBlock([success = std::move(success), failed](const platform::HttpRequest &reply) {
        qInfo().noquote() << QStringLiteral("error=%1").arg(reply.error());
        const int status = reply.responseStatusCode();
        if (status >= firstErrorStatus) {
            // An error page's message is shown only when it is text.
            const ReplyObject page(JsonUtil::jsonStringToObject(reply.responseString()).value_or(QVariant()));
            const QString message = page.text("errorMsg").value_or(QString());
            VostraneUtil::alertView(StringUtil::isEmpty(message, true) ? failureMessage : message, QStringLiteral("确定"));
            if (failed)
                failed({Failure::Reason::ServerError, QStringLiteral("status %1").arg(status)});
            return;
        }
        // Comes after the status test, so that an error page's own errorMsg can be shown instead
        // of the general message.
        if (const std::optional<Failure> refusal = PortalFormPost::refusalOf(reply)) {
            VostraneUtil::alertView(failureMessage, QStringLiteral("确定"));
            if (failed)
                failed(*refusal);
            return;
        }
        if (success)
            success(reply.responseString());
    });
    request->setFailedBlock([failed = std::move(failed)](const platform::HttpRequest &reply) {
        VostraneUtil::alertView(failureMessage, QStringLiteral("确定"));
        if (failed)
            failed(PortalFormPost::failureOf(reply));
    });
    // The form values, time-out and both blocks are in place before the request starts.
    request->startAsynchronous();
}
