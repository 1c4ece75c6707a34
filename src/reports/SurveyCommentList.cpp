/*
 * Pages through opinions straight from the server. fetch puts an answer's opinions in m_answered
 * and then calls merged; readPage hands them on, so the answer has to be put there first.
 */
#include "reports/SurveyCommentList.h"

#include "reports/SurveyServer.h"

#include <utility>

SurveyCommentList::SurveyCommentList(QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
{
}

QString SurveyCommentList::max_id() const
{
    return rows().isEmpty() ? QString() : rows().last().orderid.value_or(QString());
}

QString SurveyCommentList::topId() const
{
    return rows().isEmpty() ? QString() : rows().last().topid.value_or(QString());
}

QVariantMap SurveyCommentList::fields() const
{
    return {{QStringLiteral("orderType"), m_orderType}, {QStringLiteral("page"), m_page}};
}

void SurveyCommentList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    SurveyServer(requestOwner()).requestCommentList(
        params,
        [this, merged = std::move(merged)](const SurveyCommentsReply &reply) {
            m_answered = reply.comments;
            // Nothing is written to a cache; this outcome tells the loader that a page is ready to
            // be read.
            merged(CacheMerge::Outcome::Stored);
        },
        std::move(failed));
}

QVariantMap SurveyCommentList::anchorOf(Kind kind, const CommentEntity &row) const
{
    // A refresh starts from the top and so sends no anchor.
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("max_id"), row.orderid.value_or(QString())}, {QStringLiteral("topId"), row.topid.value_or(QString())}};
}

QList<CommentEntity> SurveyCommentList::readPage(const QVariantMap &)
{
    // The exchange leaves m_answered empty, so one answer is not read as two pages.
    return std::exchange(m_answered, {});
}
