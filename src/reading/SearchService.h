#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The portal's search, "searchinfolist.do": the common parameters, then "type", "resourceid",
// "page", "num" and "keyword" from the dictionary (empty when missing). Nothing is cached; the
// reply text goes to the screen. It keeps no state; make one per request.
class SearchService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The request goes with the owner, when there is one.
    explicit SearchService(QObject *owner = nullptr)
        : m_owner(owner)
    {
    }

    // One callback runs, later, on the main thread: the reply text, or the time-out, the
    // transport's or the server's failure, an empty reply included (failed may be empty).
    void requestSearchSubmit(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
