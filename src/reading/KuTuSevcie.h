#pragma once

#include "reading/PictureSetReply.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The pictures of a picture set: posts "pic.do" and hands on the reply read once
// (PictureSetReply). It keeps no state; make one per request.
class KuTuSevcie
{
public:
    using Success = std::function<void(const PictureSetReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit KuTuSevcie(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts the common parameters, then "titleid" and "resourceid" from the dictionary (empty
    // when missing). Exactly one callback runs, later, on the main thread: the pictures, or why
    // there are none (a failed request, an empty or unreadable reply, a refusal).
    void requestKuTuArticle(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
