/*
 * Turns each survey request into a post through SurveyRequests and its reply into a typed result.
 * The list takes a longer path than the others: its reply is merged into the table and the caller
 * gets only the outcome, then reads the rows with findInfoList. The article, comment and submit
 * replies go straight to the caller through a reading step.
 */
#include "reports/SurveyServer.h"

#include "reports/SurveyDao.h"
#include "reports/ReplyStep.h"
#include "reports/SurveyRequests.h"

void SurveyServer::requestSurveyList(const QVariantMap &params, Merged success, Failed failed)
{
    SurveyRequests::post(
        m_owner, PortalFormPost::Effect::Reads, SurveyRequests::listFields, params, QStringLiteral("surveyList"),
        [success = std::move(success)](const QString &replyText) {
            // The merge runs before success is called, so a caller that reads the table from its
            // success step finds the new rows. It also runs when no success step was given.
            const CacheMerge::Outcome outcome = insertInfoTable(replyText);
            if (success)
                success(outcome);
        },
        std::move(failed));
}

void SurveyServer::requestSurveyArticle(const QVariantMap &params, Text success, Failed failed)
{
    // The failed step is copied rather than moved because it is needed twice: by the reading step,
    // for a reply it cannot read, and by the post itself.
    SurveyRequests::post(m_owner, PortalFormPost::Effect::Reads, {QStringLiteral("solicitationId")}, params, QStringLiteral("surveyArticle"),
                         ReplyStep::reading<SurveyTextReply>(std::move(success), failed), failed);
}

void SurveyServer::requestCommentList(const QVariantMap &params, Comments success, Failed failed)
{
    SurveyRequests::post(m_owner, PortalFormPost::Effect::Reads, SurveyRequests::listFields, params, QStringLiteral("surveyComments"),
                         ReplyStep::reading<SurveyCommentsReply>(std::move(success), failed), failed);
}

void SurveyServer::requestSubmit(const QVariantMap &params, Answered success, Failed failed)
{
    // The one request here posted as a change; the others are marked as reads.
    SurveyRequests::post(m_owner, PortalFormPost::Effect::Changes,
                         {QStringLiteral("email"), QStringLiteral("personName"), QStringLiteral("content"), QStringLiteral("solicitationId")},
                         params, QStringLiteral("surveySubmit"), ReplyStep::reading<PostAnswerReply>(std::move(success), failed), failed);
}

CacheMerge::Outcome SurveyServer::insertInfoTable(const QString &replyText)
{
    return SurveyDao().merge(replyText, [](const ReplyObject &item) {
        // The values are positional, so their order has to match the fields of SurveyListEntity. A
        // null time becomes "0" because in SQL a NULL never satisfies "time < ?", and the row
        // would be missing from pages read below a time.
        return SurveyListEntity{item.text("solicitationID"),
                                item.text("titleStr"),
                                item.text("startTime"),
                                item.text("endTime"),
                                item.text("state"),
                                item.text("orderid"),
                                item.text("topid"),
                                item.isNull("time") ? std::optional<QString>(QStringLiteral("0")) : item.text("time")};
    });
}

QList<SurveyListEntity> SurveyServer::findInfoList(const QVariantMap &params)
{
    // The page number stays 1 because the "max_id" anchor does the moving: with "max_id" "500" and
    // "page" "10" this gives at most ten rows below 500.
    return SurveyDao().findTitles(params, 1, SurveyRequests::pageSizeOf(params));
}
