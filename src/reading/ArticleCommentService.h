#pragma once

#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

// The comments of an article or a citizen report: one page of them (commentlist.do) and a new
// one (commentadd.do). The reply text goes on unread; callers parse it. It keeps no state; make
// one per request.
class ArticleCommentService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner, when there is one.
    explicit ArticleCommentService(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // Both post the common parameters, then their own fields from the dictionary in a fixed
    // order, each once, empty when missing. One callback runs, later, on the main thread:
    // the reply text, or the time-out, the transport's or the server's failure, an empty reply
    // included (failed may be empty). A submitted comment is sent at most once.
    //
    // "commentid", "titleid", "ctype", "page", "type".
    void requestArticleCommenList(const QVariantMap &params, Success success, Failed failed);
    // "context", "resourceid", "titleid", "ctype", "lgname", "address".
    void requestArticleCommenSubmit(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    void post(const QString &interface, PortalFormPost::Effect effect, const QStringList &fields, const QVariantMap &params,
              Success success, Failed failed);

    QObject *m_owner;
};
