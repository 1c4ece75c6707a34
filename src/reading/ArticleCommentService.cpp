/*
 * Sends the two comment requests through one shared form post and turns each reply text into its
 * typed answer. The list of names given to post, not the dictionary, decides which fields go out
 * and in what order. Reading comments is marked as Reads and adding one as Changes.
 */
#include "reading/ArticleCommentService.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

void ArticleCommentService::requestArticleCommenList(const QVariantMap &params, ListSuccess success, Failed failed)
{
    post(QStringLiteral("commentlist.do"), PortalFormPost::Effect::Reads,
         {QStringLiteral("commentid"), QStringLiteral("titleid"), QStringLiteral("ctype"), QStringLiteral("page"),
          QStringLiteral("type")},
         params,
         [success = std::move(success), failed](const QString &replyText) {
             // The lambda holds copies of both steps and nothing of the service, which may be a
             // temporary that is gone when the reply arrives. The failure step is needed here as
             // well as below, for a reply that arrives but cannot be used.
             PortalReply::handOn(CommentListReply::read(replyText), success, failed);
         },
         failed);
}

void ArticleCommentService::requestArticleCommenSubmit(const QVariantMap &params, PostSuccess success, Failed failed)
{
    post(QStringLiteral("commentadd.do"), PortalFormPost::Effect::Changes,
         {QStringLiteral("context"), QStringLiteral("resourceid"), QStringLiteral("titleid"), QStringLiteral("ctype"),
          QStringLiteral("lgname"), QStringLiteral("address")},
         params,
         [success = std::move(success), failed](const QString &replyText) {
             PortalReply::handOn(CommentPostReply::read(replyText), success, failed);
         },
         failed);
}

void ArticleCommentService::post(const QString &interface, PortalFormPost::Effect effect, const QStringList &fields,
                                 const QVariantMap &params, PortalFormPost::Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(interface), m_owner, effect, fields, params, timeOutSeconds,
                               std::move(success), std::move(failed));
}
