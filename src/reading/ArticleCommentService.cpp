#include "reading/ArticleCommentService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

using platform::Values;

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
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(interface), m_owner);
    for (const QString &field : fields)
        request->setPostValue(field, Values::textOf(params, field));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success)](const QString &text) {
            // An answer without a body says nothing either way.
            if (success && !text.isEmpty())
                success(text);
        },
        std::move(failed));
}
