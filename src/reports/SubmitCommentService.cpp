/*
 * Sends both comment requests through a temporary ArticleCommentService and lets ReplyStep read
 * the answer before the caller sees it.
 */
#include "reports/SubmitCommentService.h"

#include "reading/ArticleCommentService.h"
#include "reports/ReplyStep.h"

void SubmitCommentService::requestCommentList(const QVariantMap &params, Comments success, Failed failed)
{
    // failed is copied, not moved, because it is used twice: for an unreadable answer and for the
    // request's own failure.
    ArticleCommentService(m_owner).requestArticleCommenList(params, ReplyStep::reading<SubmitCommentsReply>(std::move(success), failed),
                                                            failed);
}

void SubmitCommentService::requestCommentSubmit(const QVariantMap &params, Answered success, Failed failed)
{
    ArticleCommentService(m_owner).requestArticleCommenSubmit(params, ReplyStep::reading<PostAnswerReply>(std::move(success), failed),
                                                              failed);
}
