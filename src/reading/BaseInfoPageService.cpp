/*
 * Turns one article request into a form post and sends its outcome to one of two callbacks.
 */
#include "reading/BaseInfoPageService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"

using platform::Values;

void BaseInfoPageService::requsetInfoPage(const QVariantMap &params, Success success, Failed failed)
{
    const QString address = platform::UrlEscaping::addPercentEscapes(Values::textOf(params, QStringLiteral("url")));
    platform::HttpRequest *request = PortalFormPost::create(address, m_owner);
    // The dictionary's key has a capital I, the posted field does not.
    request->setPostValue(QStringLiteral("titleid"), Values::textOf(params, QStringLiteral("titleId")));
    // The failure callback is copied into the reply step, not moved, because it is also passed on
    // its own below.
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            PortalReply::handOn(InfoPageReply::read(replyText), success, failed);
        },
        failed);
}
