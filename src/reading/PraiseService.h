#pragma once

#include "reading/CommentCountReply.h"
#include "reading/PraiseReply.h"
#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// Praise of a comment or an article (goodadd.do) and the comment count of a list item
// (infocount.do), each reply read once into its typed answer. It keeps no state; make one per
// request.
class PraiseService
{
public:
    using PraiseSuccess = std::function<void(const PraiseReply &reply)>;
    using CountSuccess = std::function<void(const CommentCountReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit PraiseService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Both post the common parameters, then "titleid", "type" and "resourceid" from the
    // dictionary (empty when missing). One callback runs, later, on the main thread: the typed
    // reply, or why there is none: the time-out, the transport's or the server's failure, an
    // empty or unreadable reply, a refusal ("errorCode"). Either may be empty. Praise changes the count on the server: it is sent at most once.
    void requestPraise(const QVariantMap &params, PraiseSuccess success, Failed failed);
    void requestCommenNum(const QVariantMap &params, CountSuccess success, Failed failed);

    static constexpr double timeOutSeconds = 15.0;

private:
    void post(const QString &interface, PortalFormPost::Effect effect, const QVariantMap &params,
              PortalFormPost::Success success, Failed failed);

    QObject *m_owner;
};
