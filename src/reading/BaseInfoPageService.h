#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The body of one article: posts "infocontent.do" and hands the reply text on unread; the
// callers parse it. It keeps no state; make one per request.
class BaseInfoPageService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner, when there is one.
    explicit BaseInfoPageService(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // Posts to params["url"], percent-escaped, the common parameters and "titleid" (the
    // dictionary's "titleId"; empty when missing). Exactly one callback runs, later, on the
    // main thread: the reply text, or the time-out, the transport's or the server's failure.
    void requsetInfoPage(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
