#include "columns/ScrollColumnService.h"

#include "columns/ScrollColumnDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PentharUtil.h"
#include "util/ServerAddresses.h"

#include <QUrl>

namespace {
QString channelId(const QVariantMap &params)
{
    return platform::Values::text(params.value(QStringLiteral("channelid"))).value_or(QString());
}
} // namespace

void ScrollColumnService::requestScrollColumn(const QVariantMap &params, Success success, Failed failed)
{
    auto *request = new platform::HttpRequest(QUrl(ServerAddresses::portalInterface(QStringLiteral("chancates.do"))));
    PentharUtil::setBaseHttpPara(*request, {{QStringLiteral("siteid"), QStringLiteral("1")},
                                            {QStringLiteral("clienttype"), QStringLiteral("2")},
                                            {QStringLiteral("version"), QStringLiteral("1.0")}});
    request->setPostValue(QStringLiteral("channelid"), channelId(params));
    request->setTimeOutSeconds(timeOutSeconds);
    request->setCompletionBlock([success](const platform::HttpRequest &done) {
        if (success)
            success(done.responseString());
    });
    request->setFailedBlock([failed](const platform::HttpRequest &) {
        if (failed)
            failed();
    });
    request->startAsynchronous();
}

QList<ScrollColumnEntity> ScrollColumnService::findInfoList(const QVariantMap &params)
{
    return ScrollColumnDao().findResourceByFirstParesId(channelId(params));
}
