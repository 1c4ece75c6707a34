/*
 * Sends the praise and comment-count requests through one shared form post and has each answer
 * read by its own reply type. The two differ in interface, in declared effect and in reply type;
 * owner, field list and time-out are the same.
 */
#include "reading/PraiseService.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

void PraiseService::requestPraise(const QVariantMap &params, PraiseSuccess success, Failed failed)
{
    // The failure step is copied into the reply step and also passed on its own, because a reply
    // that does not read and a request that fails both end there.
    post(
        QStringLiteral("goodadd.do"), PortalFormPost::Effect::Changes, params,
        [success = std::move(success), failed](const QString &replyText) { PortalReply::handOn(PraiseReply::read(replyText), success, failed); },
        failed);
}

void PraiseService::requestCommenNum(const QVariantMap &params, CountSuccess success, Failed failed)
{
    post(
        QStringLiteral("infocount.do"), PortalFormPost::Effect::Reads, params,
        [success = std::move(success), failed](const QString &replyText) {
            PortalReply::handOn(CommentCountReply::read(replyText), success, failed);
        },
        failed);
}

void PraiseService::post(const QString &interface, PortalFormPost::Effect effect, const QVariantMap &params,
                         PortalFormPost::Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(interface), m_owner, effect,
                               {QStringLiteral("titleid"), QStringLiteral("type"), QStringLiteral("resourceid")}, params,
                               timeOutSeconds, std::move(success), std::move(failed));
}
