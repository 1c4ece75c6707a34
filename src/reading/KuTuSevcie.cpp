/*
 * Posts a picture set's two ids as a form and passes the reply text through PictureSetReply::read,
 * so a reading failure reaches the same callback as a failed request.
 */
#include "reading/KuTuSevcie.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"

using platform::Values;

void KuTuSevcie::requestKuTuArticle(const QVariantMap &params, Success success, Failed failed)
{
    const QString address = platform::UrlEscaping::addPercentEscapes(ServerAddresses::portalInterface(QStringLiteral("pic.do?")));
    platform::HttpRequest *request = PortalFormPost::create(address, m_owner);
    for (const QString &key : {QStringLiteral("titleid"), QStringLiteral("resourceid")})
        request->setPostValue(key, Values::textOf(params, key));
    // failed is copied into the reply step, not moved, because it is also handed over as the
    // failure step; success has one use and can move.
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            PortalReply::handOn(PictureSetReply::read(replyText), success, failed);
        },
        failed);
}
