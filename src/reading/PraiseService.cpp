#include "reading/PraiseService.h"

#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

void PraiseService::requestPraise(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("goodadd.do"), PortalFormPost::Effect::Changes, params, std::move(success), std::move(failed));
}

void PraiseService::requestCommenNum(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("infocount.do"), PortalFormPost::Effect::Reads, params, std::move(success), std::move(failed));
}

void PraiseService::post(const QString &interface, PortalFormPost::Effect effect, const QVariantMap &params,
                         Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(interface), m_owner, effect,
                               {QStringLiteral("titleid"), QStringLiteral("type"), QStringLiteral("resourceid")}, params,
                               timeOutSeconds, std::move(success), std::move(failed));
}
