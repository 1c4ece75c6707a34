#include "reading/PraiseService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

using platform::Values;

void PraiseService::requestPraise(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("goodadd.do"), params, std::move(success), std::move(failed));
}

void PraiseService::requestCommenNum(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("infocount.do"), params, std::move(success), std::move(failed));
}

void PraiseService::post(const QString &interface, const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(interface), m_owner);
    for (const QString &key : {QStringLiteral("titleid"), QStringLiteral("type"), QStringLiteral("resourceid")})
        request->setPostValue(key, Values::textOf(params, key));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success)](const QString &text) {
            // An answer without a body says nothing either way.
            if (success && !text.isEmpty())
                success(text);
        },
        std::move(failed));
}
