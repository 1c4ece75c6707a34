#include "reading/ArticleCommentList.h"

#include "reading/ArticleCommentService.h"
#include "util/JsonUtil.h"

#include <utility>

ArticleCommentList::ArticleCommentList(QObject *parent)
    : PagedList(EmptyRefresh::Keeps, parent)
{
}

QList<ArticleCommentEntity> ArticleCommentList::commentsOf(const QString &replyText)
{
    const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
    const QVariant items = reply ? reply->toMap().value(QStringLiteral("infolist")) : QVariant();
    QList<ArticleCommentEntity> comments;
    if (items.typeId() != QMetaType::QVariantList)
        return comments;
    for (const QVariant &item : items.toList())
        comments.append(ArticleCommentEntity::fromItem(item.toMap()));
    return comments;
}

QString ArticleCommentList::typeOf(Kind kind) const
{
    return kind == Kind::Refresh ? QStringLiteral("0") : QStringLiteral("1");
}

QVariantMap ArticleCommentList::fields() const
{
    // The first page's anchor; more replaces it with the last comment's id.
    return {{QStringLiteral("commentid"), QStringLiteral("0")},
            {QStringLiteral("titleid"), m_titleid},
            {QStringLiteral("resourceid"), m_resourceid},
            {QStringLiteral("ctype"), m_ctype},
            {QStringLiteral("page"), m_page}};
}

void ArticleCommentList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    ArticleCommentService(requestOwner()).requestArticleCommenList(
        params,
        [this, merged = std::move(merged)](const QString &replyText) {
            m_answered = commentsOf(replyText);
            merged(CacheMerge::Outcome::Stored);
        },
        std::move(failed));
}

QVariantMap ArticleCommentList::anchorOf(Kind kind, const ArticleCommentEntity &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("commentid"), row.commentid.value_or(QString())}};
}

QList<ArticleCommentEntity> ArticleCommentList::readPage(const QVariantMap &)
{
    return std::exchange(m_answered, {});
}
