#pragma once

#include "reading/CommentListReply.h"
#include "reading/CommentPostReply.h"
#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

// The comments of an article or a citizen report: one page of them (commentlist.do) and a new
// one (commentadd.do), each reply read once into its typed answer. It keeps no state; make one
// per request.
class ArticleCommentService
{
public:
    using ListSuccess = std::function<void(const CommentListReply &reply)>;
    using PostSuccess = std::function<void(const CommentPostReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit ArticleCommentService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Both post the common parameters, then their own fields from the dictionary in a fixed
    // order, each once, empty when missing. One callback runs, later, on the main thread:
    // the typed reply, or why there is none: the time-out, the transport's or the server's
    // failure, an empty or unreadable reply, a refusal ("errorCode"). Either may be empty. A
    // submitted comment is sent at most once.
    //
    // "commentid", "titleid", "ctype", "page", "type".
    void requestArticleCommenList(const QVariantMap &params, ListSuccess success, Failed failed);
    // "context", "resourceid", "titleid", "ctype", "lgname", "address".
    void requestArticleCommenSubmit(const QVariantMap &params, PostSuccess success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    void post(const QString &interface, PortalFormPost::Effect effect, const QStringList &fields, const QVariantMap &params,
              PortalFormPost::Success success, Failed failed);

    QObject *m_owner;
};
