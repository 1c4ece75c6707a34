#include "util/PortalFormPost.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PentharUtil.h"

#include <QDebug>
#include <QUrl>

namespace {
constexpr int firstServerErrorStatus = 500;
} // namespace

platform::HttpRequest *PortalFormPost::create(const QString &address, QObject *owner)
{
    auto *request = new platform::HttpRequest(QUrl(address), owner);
    PentharUtil::setBaseHttpPara(*request, {{QStringLiteral("siteid"), QStringLiteral("1")},
                                            {QStringLiteral("clienttype"), QStringLiteral("2")},
                                            {QStringLiteral("version"), QStringLiteral("1.0")}});
    return request;
}

void PortalFormPost::start(platform::HttpRequest *request, double timeOutSeconds, Success success, Failed failed)
{
    request->setTimeOutSeconds(timeOutSeconds);
    request->setCompletionBlock([success = std::move(success), failed](const platform::HttpRequest &reply) {
        if (failedOnServer(reply)) {
            if (failed)
                failed(failureOf(reply));
            return;
        }
        if (success)
            success(reply.responseString());
    });
    request->setFailedBlock([failed = std::move(failed)](const platform::HttpRequest &reply) {
        if (failed)
            failed(failureOf(reply));
    });
    request->startAsynchronous();
}

bool PortalFormPost::failedOnServer(const platform::HttpRequest &reply)
{
    const int status = reply.responseStatusCode();
    if (status < firstServerErrorStatus)
        return false;
    qInfo().noquote() << QStringLiteral("error=%1 answered with status %2")
                             .arg(platform::HttpRequest::loggedAddress(reply.url()))
                             .arg(status);
    return true;
}

Failure PortalFormPost::failureOf(const platform::HttpRequest &request)
{
    if (request.isTimedOut())
        return {Failure::Reason::TimedOut, request.error()};
    if (request.error().isEmpty())
        return {Failure::Reason::ServerError, QStringLiteral("status %1").arg(request.responseStatusCode())};
    return {Failure::Reason::Transport, request.error()};
}

void PortalFormPost::postFields(const QString &address, QObject *owner, const QStringList &fields, const QVariantMap &params,
                                double timeOutSeconds, Success success, Failed failed, CommonParameters common)
{
    platform::HttpRequest *request =
        common == CommonParameters::With ? create(address, owner) : new platform::HttpRequest(QUrl(address), owner);
    for (const QString &field : fields)
        request->setPostValue(field, platform::Values::textOf(params, field));
    start(
        request, timeOutSeconds,
        [success = std::move(success)](const QString &text) {
            if (success && !text.isEmpty())
                success(text);
        },
        std::move(failed));
}
