#include "util/PortalFormPost.h"

#include "platform/net/HttpRequest.h"
#include "util/PentharUtil.h"

#include <QUrl>

platform::HttpRequest *PortalFormPost::create(const QString &address)
{
    auto *request = new platform::HttpRequest(QUrl(address));
    PentharUtil::setBaseHttpPara(*request, {{QStringLiteral("siteid"), QStringLiteral("1")},
                                            {QStringLiteral("clienttype"), QStringLiteral("2")},
                                            {QStringLiteral("version"), QStringLiteral("1.0")}});
    return request;
}

void PortalFormPost::start(platform::HttpRequest *request, double timeOutSeconds, Success success, Failed failed)
{
    request->setTimeOutSeconds(timeOutSeconds);
    request->setCompletionBlock([success = std::move(success)](const platform::HttpRequest &reply) {
        if (success)
            success(reply.responseString());
    });
    request->setFailedBlock([failed = std::move(failed)](const platform::HttpRequest &) {
        if (failed)
            failed();
    });
    request->startAsynchronous();
}
