#pragma once

#include "util/Failure.h"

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
    // dictionary (empty when missing). At most one callback runs, later, on the main thread: the
    // reply text, or the time-out, the transport's or the server's failure (failed may be
    // empty). A reply without text calls neither.
    void requestPraise(const QVariantMap &params, Success success, Failed failed);
    void requestCommenNum(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 15.0;

private:
    void post(const QString &interface, const QVariantMap &params, Success success, Failed failed);

    QObject *m_owner;
};
