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
    // True when no row holds the column's id; an id whose number is 0 matches any row.
    bool checkSame(const ScrollColumnEntity &entity);
    bool doInsert(const ScrollColumnEntity &entity);
    // The channel's rows; every row when no id is given.
    bool cleanResource(const std::optional<QString> &channelId);
    bool cleanResource();
    // Writes the non-blank fields into the row of the column's id.
    bool doUpdate(const ScrollColumnEntity &entity);
    bool deleteById(int resourceId);
};
