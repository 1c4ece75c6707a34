#include "util/PortalFormPost.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PentharUtil.h"
#include "util/PortalReply.h"

#include <QDebug>
#include <QUrl>

namespace {
constexpr int firstServerErrorStatus = 500;
} // namespace

platform::HttpRequest *PortalFormPost::create(const QString &address, QObject *owner, Effect effect)
{
    auto *request = new platform::HttpRequest(QUrl(address), owner);
    request->setChangesServer(effect == Effect::Changes);
    PentharUtil::setBaseHttpPara(*request, {{QStringLiteral("siteid"), QStringLiteral("1")},
                                            {QStringLiteral("clienttype"), QStringLiteral("2")},
                                            {QStringLiteral("version"), QStringLiteral("1.0")}});
    return request;
}

void PortalFormPost::start(platform::HttpRequest *request, double timeOutSeconds, Success success, Failed failed,
                           Answer answer)
{
    request->setTimeOutSeconds(timeOutSeconds);
    request->setCompletionBlock([success = std::move(success), failed, answer](const platform::HttpRequest &reply) {
        std::optional<Failure> refusal;
        if (answer == Answer::Read)
            refusal = refusalOf(reply);
        else if (failedOnServer(reply))
            refusal = failureOf(reply);
        if (refusal) {
            if (failed)
                failed(*refusal);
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

std::optional<Failure> PortalFormPost::refusalOf(const platform::HttpRequest &reply)
{
    if (failedOnServer(reply))
        return failureOf(reply);
    if (!reply.responseData().isEmpty())
        return std::nullopt;
    qInfo().noquote() << QStringLiteral("error=%1 answered with an empty body")
                             .arg(platform::HttpRequest::loggedAddress(reply.url()));
    return PortalReply::emptyReply();
}

Failure PortalFormPost::failureOf(const platform::HttpRequest &request)
{
    if (request.isTimedOut())
        return {Failure::Reason::TimedOut, request.error()};
    if (request.error().isEmpty())
        return {Failure::Reason::ServerError, QStringLiteral("status %1").arg(request.responseStatusCode())};
    return {Failure::Reason::Transport, request.error()};
}

void PortalFormPost::postFields(const QString &address, QObject *owner, Effect effect, const QStringList &fields,
                                const QVariantMap &params, double timeOutSeconds, Success success, Failed failed,
                                CommonParameters common, Answer answer)
{
    platform::HttpRequest *request = nullptr;
    if (common == CommonParameters::With) {
        request = create(address, owner, effect);
    } else {
        request = new platform::HttpRequest(QUrl(address), owner);
        request->setChangesServer(effect == Effect::Changes);
    }
    for (const QString &field : fields)
        request->setPostValue(field, platform::Values::textOf(params, field));
    start(request, timeOutSeconds, std::move(success), std::move(failed), answer);
}
