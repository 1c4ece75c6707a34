#pragma once

#include "personal/FeedListReply.h"
#include "personal/ResultReply.h"
#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The portal's feedback requests: the listed opinions ("feedback/list.do", 20 a page) and the
// sending of one ("feedback/uploadfeed.do"). It keeps no state; the requests go with the owner.
class BaseFeedService
{
public:
    using PageRead = std::function<void(const FeedListReply &reply)>;
    using Submitted = std::function<void(const ResultReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    static constexpr double timeOutSeconds = 7.0;
    static inline const QString pageSize = QStringLiteral("20");

    explicit BaseFeedService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts "pagesize" "20", the dictionary's "sendtime" (empty without one) and "type". An
    // "errorCode" reply or one that is no JSON object fails.
    void requsetFeedList(const QVariantMap &params, PageRead success, Failed failed);
    // Posts "loginname", "content" and "contact" as the dictionary holds them; a refusal is an
    // answer, an "errorCode" reply or one that is no JSON object fails.
    void requsetSubmitFeed(const QVariantMap &params, Submitted success, Failed failed);

private:
    void post(const QString &path, PortalFormPost::Effect effect, const QVariantMap &fields, const QStringList &order,
              PortalFormPost::Success success, Failed failed);

    QObject *m_owner;
};
