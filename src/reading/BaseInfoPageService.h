#pragma once

#include "reading/InfoPageReply.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The body of one article: posts "infocontent.do" and hands on the reply read once
// (InfoPageReply). It keeps no state; make one per request.
class BaseInfoPageService
{
public:
    using Success = std::function<void(const InfoPageReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit BaseInfoPageService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts to params["url"], percent-escaped, the common parameters and "titleid" (the
    // dictionary's "titleId"; empty when missing). Exactly one callback runs, later, on the
    // main thread: the reply, or why there is none: the time-out, the transport's or the
    // server's failure, an empty or unreadable reply, a refusal ("errorCode").
    void requsetInfoPage(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
