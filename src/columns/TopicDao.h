#pragma once

#include "columns/TopicEntity.h"
#include "util/BaseDAO.h"

#include <QList>

#include <optional>

// Table topic: every topic a topic list has received, one row per topic id. Ids are always
// bound, never written into the statement text.
class TopicDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const TopicEntity &entity);
    // Writes the non-blank fields into the row of the topic's id.
    [[nodiscard]] bool doUpdate(const TopicEntity &entity);
    // True when no row holds the topic's id, compared as text; never for a topic without an id.
    // A failed query answers true.
    bool checkSame(const TopicEntity &entity);
    std::optional<TopicEntity> findTopicEntityByTopicid(const QString &topicId);
    // The topic list falls back on this page when its request fails. It is always empty: the
    // list pages by the server's order values, which a page of stored rows would not follow.
    QList<TopicEntity> findAllPageNo(qint64 pageNo, qint64 pageSize);
    [[nodiscard]] bool cleanResource();
};
