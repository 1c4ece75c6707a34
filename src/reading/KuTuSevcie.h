#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The pictures of a picture set: posts "pic.do" and hands the reply text on unread; the
// caller parses it. It keeps no state; make one per request.
class KuTuSevcie
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner, when there is one.
    explicit KuTuSevcie(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // Posts the common parameters, then "titleid" and "resourceid" from the dictionary (empty
    // when missing). Exactly one callback runs, later, on the main thread.
    void requestKuTuArticle(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
