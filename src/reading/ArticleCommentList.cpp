/*
 * Supplies a paged list with comments that come straight from the server, with no store in
 * between. fetch turns an answer into rows, parks them in m_answered and reports the page as
 * stored; readPage then hands the parked rows over. The parked rows are the only link between the
 * two steps.
 */
#include "reading/ArticleCommentList.h"

#include "reading/ArticleCommentService.h"

#include <utility>

ArticleCommentList::ArticleCommentList(QObject *parent)
    : PagedList(EmptyRefresh::Keeps, parent)
{
}

QList<ArticleCommentEntity> ArticleCommentList::commentsOf(const CommentListReply &reply)
{
    QList<ArticleCommentEntity> comments;
    for (const QVariantMap &item : reply.items)
        comments.append(ArticleCommentEntity::fromItem(item));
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
        [this, merged](const CommentListReply &reply) {
            // Parked before merged runs, since the page may be read from within that call.
            m_answered = commentsOf(reply);
            merged(CacheMerge::Outcome::Stored);
        },
        [this, merged, failed](const Failure &failure) {
            // A reply that refuses or does not read is a page without comments.
            if (!failure.isUnusableReply()) {
                failed(failure);
                return;
            }
            // Emptied so that rows parked by an earlier answer cannot pass for this page.
            m_answered.clear();
            merged(CacheMerge::Outcome::Stored);
        });
}

QVariantMap ArticleCommentList::anchorOf(Kind kind, const ArticleCommentEntity &row) const
{
    // A refresh adds no anchor, so the "0" from fields() stands.
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("commentid"), row.commentid.value_or(QString())}};
}

QList<ArticleCommentEntity> ArticleCommentList::readPage(const QVariantMap &)
{
    // Hands the rows over and leaves the member empty, so a second read gives no comments.
    return std::exchange(m_answered, {});
}
