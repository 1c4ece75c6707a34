#pragma once

#include "columns/TopicEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// A topic list's request to the lookup server, and its parse, which also keeps each topic that
// table topic does not hold yet. It keeps no state; make one per request.
class TopicService
{
public:
    using Success = std::function<void(const QList<TopicEntity> &topics)>;
    using Fail = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit TopicService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts "resourceid" (params "resId"), "flag" and "Stample" (missing ones empty), then the
    // common parameters with only "version" "1.0", to params["url"]; a bare path there is on
    // the lookup server. Completion hands the reply's topics to success; a failure, or topics
    // that could not be stored, calls fail.
    void requestTopicListWithPara(const QVariantMap &params, Success success, Fail fail);
    // Every topic of reply["list"] in order; none without it, nor when one of them does not
    // have the types of its fields.
    static QList<TopicEntity> topicsOf(const QVariant &reply);
    // Stores each topic not yet held, in one transaction; false when they could not be stored.
    [[nodiscard]] static bool insertTopic(const QList<TopicEntity> &topics);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
};
