#pragma once

#include "reading/SearchReply.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The portal's search, "searchinfolist.do": the common parameters, then "type", "resourceid",
// "page", "num" and "keyword" from the dictionary (empty when missing). Nothing is cached; the
// reply is read once (SearchReply). It keeps no state; make one per request.
class SearchService
{
public:
    using Success = std::function<void(const SearchReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The request goes with the owner: once it is gone, neither step runs.
    explicit SearchService(QObject *owner)
        : m_owner(owner)
    {
    }

    // One callback runs, later, on the main thread: the results, or why there are none: the
    // time-out, the transport's or the server's failure, an empty or unreadable reply, a
    // refusal ("errorCode"). Either may be empty.
    void requestSearchSubmit(const QVariantMap &params, Success success, Failed failed);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
