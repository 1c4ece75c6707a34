#include "columns/ScrollColumnService.h"

#include "columns/ScrollColumnDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


void ScrollColumnService::requestScrollColumn(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("chancates.do")), m_owner);
    request->setPostValue(QStringLiteral("channelid"), platform::Values::textOf(params, QStringLiteral("channelid")));
    PortalFormPost::start(request, timeOutSeconds, std::move(success), std::move(failed));
}

QList<ScrollColumnEntity> ScrollColumnService::findInfoList(const QVariantMap &params)
{
    return ScrollColumnDao().findResourceByFirstParesId(platform::Values::textOf(params, QStringLiteral("channelid")));
}
