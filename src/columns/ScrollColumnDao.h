#pragma once

#include "columns/ScrollColumnEntity.h"
#include "util/BaseDAO.h"

#include <QList>

// MULTCOLUMN: the columns of every channel, one row per column, found by resourceid across
// all channels. Ids are always bound, never written into the statement text.
class ScrollColumnDao : public BaseDAO
{
public:
    // The channel's columns in position order.
    QList<ScrollColumnEntity> findResourceByFirstParesId(const QString &channelId);
    // True when no row holds the column's id; an id whose number is 0 matches any row, and a
    // column without an id is never new.
    bool checkSame(const ScrollColumnEntity &entity);
    [[nodiscard]] bool doInsert(const ScrollColumnEntity &entity);
    // The channel's rows; every row when no id is given.
    [[nodiscard]] bool cleanResource(const std::optional<QString> &channelId);
    [[nodiscard]] bool cleanResource();
    // Writes the non-blank fields into the row of the column's id.
    [[nodiscard]] bool doUpdate(const ScrollColumnEntity &entity);
    [[nodiscard]] bool deleteById(int resourceId);
};
