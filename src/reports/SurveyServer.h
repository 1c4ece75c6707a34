#pragma once

#include "reports/PostAnswerReply.h"
#include "reports/SurveyCommentsReply.h"
#include "reports/SurveyListEntity.h"
#include "reports/SurveyTextReply.h"
#include "util/CacheMerge.h"
#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The opinion solicitations' requests (the list, one text, the opinions, an opinion given), all
// posted to weather.do and answered with the built-in sample replies, and SURVEY's merge and
// page read. It keeps no state; make one per use.
class SurveyServer
{
public:
    using Text = std::function<void(const SurveyTextReply &reply)>;
    using Comments = std::function<void(const SurveyCommentsReply &reply)>;
    using Answered = std::function<void(const PostAnswerReply &reply)>;
    // The outcome of merging the list into the table.
    using Merged = std::function<void(CacheMerge::Outcome outcome)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit SurveyServer(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts the list fields; the sample list is merged into SURVEY, then success gets the outcome.
    void requestSurveyList(const QVariantMap &params, Merged success, Failed failed);
    // Posts "solicitationId"; success gets the sample text.
    void requestSurveyArticle(const QVariantMap &params, Text success, Failed failed);
    // Posts the list fields; success gets the sample opinions.
    void requestCommentList(const QVariantMap &params, Comments success, Failed failed);
    // Posts "email", "personName", "content" and "solicitationId"; success gets the sample answer.
    void requestSubmit(const QVariantMap &params, Answered success, Failed failed);

    // Merges a list reply into SURVEY; a null "time" is stored as "0".
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // The first page below "max_id" in the "orderType" ordering, "page" rows (20 without one).
    static QList<SurveyListEntity> findInfoList(const QVariantMap &params);

private:
    QObject *m_owner;
};
