#pragma once

#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// Praise of a comment or an article (goodadd.do) and the comment count of a list item
// (infocount.do). The reply text goes on unread; callers read its "result" or "commentnum".
// It keeps no state; make one per request.
class PraiseService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner, when there is one.
    explicit PraiseService(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // Both post the common parameters, then "titleid", "type" and "resourceid" from the
    // dictionary (empty when missing). One callback runs, later, on the main thread: the reply
    // text, or the time-out, the transport's or the server's failure, an empty reply included
    // (failed may be empty). Praise changes the count on the server: it is sent at most once.
    void requestPraise(const QVariantMap &params, Success success, Failed failed);
    void requestCommenNum(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 15.0;

private:
    void post(const QString &interface, PortalFormPost::Effect effect, const QVariantMap &params, Success success,
              Failed failed);

    QObject *m_owner;
};
