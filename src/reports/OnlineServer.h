#pragma once

#include "reports/OnlineListEntity.h"
#include "reports/OnlineQuestionsReply.h"
#include "reports/PostAnswerReply.h"
#include "util/CacheMerge.h"
#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The questionnaires' requests (the list, one questionnaire's questions, the answers, the
// results), all posted to weather.do and answered with the built-in sample replies, and
// ONLINE's merge and page read. It keeps no state; make one per use.
class OnlineServer
{
public:
    using Questions = std::function<void(const OnlineQuestionsReply &reply)>;
    using Answered = std::function<void(const PostAnswerReply &reply)>;
    // The outcome of merging the list into the table.
    using Merged = std::function<void(CacheMerge::Outcome outcome)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit OnlineServer(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts the list fields; the sample list is merged into ONLINE, then success gets the outcome.
    void requestOnlineList(const QVariantMap &params, Merged success, Failed failed);
    // Posts "surveyId"; success gets the sample questions.
    void requestOnlineHTML(const QVariantMap &params, Questions success, Failed failed);
    // Posts the answers under "result"; success gets the sample answer.
    void requestOnlineSubmit(const QVariantMap &params, Answered success, Failed failed);
    // Posts the list fields; success gets the sample results.
    void requestOnlineArticle(const QVariantMap &params, Questions success, Failed failed);

    // The answers' text: the questionnaire's id under "survey", then the form script's members.
    static QString submissionText(const QString &surveyId, const QString &answers);
    // Merges a list reply into ONLINE; a null or missing value is stored as empty text.
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // The first page below "max_id" in the "orderType" ordering, "page" rows (20 without one).
    static QList<OnlineListEntity> findInfoList(const QVariantMap &params);

private:
    QObject *m_owner;
};
