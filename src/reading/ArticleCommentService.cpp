#include "reading/ArticleCommentService.h"

#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

void ArticleCommentService::requestArticleCommenList(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("commentlist.do"),
         {QStringLiteral("commentid"), QStringLiteral("titleid"), QStringLiteral("ctype"), QStringLiteral("page"),
          QStringLiteral("type")},
         params, std::move(success), std::move(failed));
}

void ArticleCommentService::requestArticleCommenSubmit(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("commentadd.do"),
         {QStringLiteral("context"), QStringLiteral("resourceid"), QStringLiteral("titleid"), QStringLiteral("ctype"),
          QStringLiteral("lgname"), QStringLiteral("address")},
         params, std::move(success), std::move(failed));
}

void ArticleCommentService::post(const QString &interface, const QStringList &fields, const QVariantMap &params,
                                 Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(interface), m_owner, fields, params, timeOutSeconds,
                               std::move(success), std::move(failed));
}
