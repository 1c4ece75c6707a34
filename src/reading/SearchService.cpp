/*
 * Posts a search and hands on its typed results, or the reason why there are none.
 */
#include "reading/SearchService.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

void SearchService::requestSearchSubmit(const QVariantMap &params, Success success, Failed failed)
{
    // The list names the fields to take from the dictionary and their order; other keys are not
    // named to the post.
    PortalFormPost::postFields(ServerAddresses::portalInterface(QStringLiteral("searchinfolist.do")), m_owner,
                               PortalFormPost::Effect::Reads,
                               {QStringLiteral("type"), QStringLiteral("resourceid"), QStringLiteral("page"), QStringLiteral("num"),
                                QStringLiteral("keyword")},
                               params, timeOutSeconds,
                               [success = std::move(success), failed](const QString &replyText) {
                                   // The reply is read here, so a refusal or unreadable text
                                   // reaches the same failure step as a failed request.
                                   PortalReply::handOn(SearchReply::read(replyText), success, failed);
                               },
                               failed);
}
