#pragma once

#include "reports/PostAnswerReply.h"
#include "reports/SubmitCommentsReply.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// A citizen report's comments, over the comment interfaces: the first page of them and a new
// one, each answer read into its reply or a failure (a refusal, a reply that does not parse).
class SubmitCommentService
{
public:
    using Comments = std::function<void(const SubmitCommentsReply &reply)>;
    using Answered = std::function<void(const PostAnswerReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit SubmitCommentService(QObject *owner)
        : m_owner(owner)
    {
    }

    // The fields as the comment interfaces take them.
    void requestCommentList(const QVariantMap &params, Comments success, Failed failed);
    void requestCommentSubmit(const QVariantMap &params, Answered success, Failed failed);

private:
    QObject *m_owner;
};
