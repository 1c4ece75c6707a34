#include "reading/SearchService.h"

#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

void SearchService::requestSearchSubmit(const QVariantMap &params, Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(QStringLiteral("searchinfolist.do")), m_owner,
                               PortalFormPost::Effect::Reads,
                               {QStringLiteral("type"), QStringLiteral("resourceid"), QStringLiteral("page"), QStringLiteral("num"),
                                QStringLiteral("keyword")},
                               params, timeOutSeconds, std::move(success), std::move(failed));
}
