#pragma once

#include "util/Failure.h"
#include "util/PortalFormPost.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

// The portal's feedback requests: the listed opinions ("feedback/list.do", 20 a page) and the
// sending of one ("feedback/uploadfeed.do"). It keeps no state; the requests go with the owner,
// when there is one.
class BaseFeedService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    static constexpr double timeOutSeconds = 7.0;
    static inline const QString pageSize = QStringLiteral("20");

    explicit BaseFeedService(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // Posts "pagesize" "20", the dictionary's "sendtime" (empty without one) and "type".
    void requsetFeedList(const QVariantMap &params, Success success, Failed failed);
    // Posts "loginname", "content" and "contact" as the dictionary holds them.
    void requsetSubmitFeed(const QVariantMap &params, Success success, Failed failed);

private:
    void post(const QString &path, PortalFormPost::Effect effect, const QVariantMap &fields, const QStringList &order,
              Success success, Failed failed);

    QPointer<QObject> m_owner;
};
