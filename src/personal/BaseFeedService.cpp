/*
 * Sends the feedback requests and turns their replies into typed answers. Both public methods
 * choose a path, an effect and a field list, and share post for the sending; PortalReply::handOn
 * then passes the parsed reply to success or failed.
 */
#include "personal/BaseFeedService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

void BaseFeedService::requsetFeedList(const QVariantMap &params, PageRead success, Failed failed)
{
    QVariantMap fields = params;
    // Written into a copy after the caller's values, so it replaces any "pagesize" in params.
    fields.insert(QStringLiteral("pagesize"), pageSize);
    // failed is copied, not moved: the reply closure and the last argument both need it.
    post(QStringLiteral("feedback/list.do"), PortalFormPost::Effect::Reads, fields,
         {QStringLiteral("pagesize"), QStringLiteral("sendtime"), QStringLiteral("type")},
         [success = std::move(success), failed](const QString &replyText) {
             PortalReply::handOn(FeedListReply::read(replyText), success, failed);
         },
         failed);
}

void BaseFeedService::requsetSubmitFeed(const QVariantMap &params, Submitted success, Failed failed)
{
    post(QStringLiteral("feedback/uploadfeed.do"), PortalFormPost::Effect::Changes, params,
         {QStringLiteral("loginname"), QStringLiteral("content"), QStringLiteral("contact")},
         [success = std::move(success), failed](const QString &replyText) {
             PortalReply::handOn(ResultReply::read(replyText), success, failed);
         },
         failed);
}

void BaseFeedService::post(const QString &path, PortalFormPost::Effect effect, const QVariantMap &fields,
                           const QStringList &order, PortalFormPost::Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(path), m_owner, effect);
    // Only the fields named in order are posted, and in that order; other entries of the
    // dictionary are ignored. They have to be set before the request starts.
    for (const QString &field : order)
        request->setPostValue(field, platform::Values::textOf(fields, field));
    PortalFormPost::start(request, timeOutSeconds, std::move(success), std::move(failed));
}
