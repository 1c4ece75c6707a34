#include "columns/ScrollColumnService.h"

#include "columns/ScrollColumnDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


namespace {
QString channelId(const QVariantMap &params)
{
    return platform::Values::text(params.value(QStringLiteral("channelid"))).value_or(QString());
}
} // namespace

void ScrollColumnService::requestScrollColumn(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("chancates.do")), m_owner);
    request->setPostValue(QStringLiteral("channelid"), channelId(params));
    PortalFormPost::start(request, timeOutSeconds, std::move(success), std::move(failed));
}

QList<ScrollColumnEntity> ScrollColumnService::findInfoList(const QVariantMap &params)
{
    return ScrollColumnDao().findResourceByFirstParesId(channelId(params));
}
