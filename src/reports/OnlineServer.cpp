/*
 * Posts the questionnaire requests and turns each reply's text into what the caller's step takes.
 * The list takes its own path: its reply is merged into ONLINE and the caller learns only the
 * outcome, so the rows are read afterwards with findInfoList. The other requests hand over a
 * parsed reply and store nothing here.
 */
#include "reports/OnlineServer.h"

#include "reports/OnlineDao.h"
#include "reports/ReplyStep.h"
#include "reports/SurveyRequests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

void OnlineServer::requestOnlineList(const QVariantMap &params, Merged success, Failed failed)
{
    SurveyRequests::post(
        m_owner, PortalFormPost::Effect::Reads, SurveyRequests::listFields, params, QStringLiteral("onlineList"),
        [success = std::move(success)](const QString &replyText) {
            // The merge runs even when no success step was given, since filling the table is the
            // point of the request.
            const CacheMerge::Outcome outcome = insertInfoTable(replyText);
            if (success)
                success(outcome);
        },
        std::move(failed));
}

void OnlineServer::requestOnlineHTML(const QVariantMap &params, Questions success, Failed failed)
{
    // The failure step goes both to the reading of the reply and to the post, so it is copied;
    // moving it into one could leave the other without it.
    SurveyRequests::post(m_owner, PortalFormPost::Effect::Reads, {QStringLiteral("surveyId")}, params, QStringLiteral("onlineContent"),
                         ReplyStep::reading<OnlineQuestionsReply>(std::move(success), failed), failed);
}

void OnlineServer::requestOnlineSubmit(const QVariantMap &params, Answered success, Failed failed)
{
    // The only request here marked as changing something; the others are marked as reads.
    SurveyRequests::post(m_owner, PortalFormPost::Effect::Changes, {QStringLiteral("result")}, params, QStringLiteral("onlineSubmit"),
                         ReplyStep::reading<PostAnswerReply>(std::move(success), failed), failed);
}

void OnlineServer::requestOnlineArticle(const QVariantMap &params, Questions success, Failed failed)
{
    SurveyRequests::post(m_owner, PortalFormPost::Effect::Reads, SurveyRequests::listFields, params, QStringLiteral("onlineResults"),
                         ReplyStep::reading<OnlineQuestionsReply>(std::move(success), failed), failed);
}

QString OnlineServer::submissionText(const QString &surveyId, const QString &answers)
{
    // The id is wrapped in an array to get it quoted and escaped as JSON, then the brackets are
    // cut off: 7 becomes ["7"], then "7". The answers are inserted as they stand, so they must be
    // JSON members without outer braces.
    const QByteArray id = QJsonDocument(QJsonArray{QJsonValue(surveyId)}).toJson(QJsonDocument::Compact);
    return QStringLiteral("{\"survey\":") + QString::fromUtf8(id.mid(1, id.size() - 2)) + QLatin1Char(',') + answers
        + QLatin1Char('}');
}

CacheMerge::Outcome OnlineServer::insertInfoTable(const QString &replyText)
{
    return OnlineDao().merge(replyText, [](const ReplyObject &item) {
        auto field = [&item](const char *key) { return std::optional<QString>(item.text(key).value_or(QString())); };
        return OnlineListEntity{field("orderid"),  field("topid"),     field("time"),    field("surveyID"),
                                field("titleStr"), field("startTime"), field("endTime"), field("surveyState")};
    });
}

QList<OnlineListEntity> OnlineServer::findInfoList(const QVariantMap &params)
{
    // The page number stays 1: a further page is reached by lowering "max_id" in the params, while
    // "page" there holds the number of rows.
    return OnlineDao().findTitles(params, 1, SurveyRequests::pageSizeOf(params));
}
