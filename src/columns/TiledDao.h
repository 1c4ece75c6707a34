#pragma once

#include "columns/TiledEntity.h"
#include "util/BaseDAO.h"

#include <QList>

// The tiled page's rows of MULTCOLUMN: eight of its columns, the channel id in channelid; the
// other columns stay empty. Ids are always bound, never written into the statement text.
class TiledDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const TiledEntity &entity);
    // Writes the non-blank fields into the row of the column's id.
    [[nodiscard]] bool doUpdate(const TiledEntity &entity);
    // The channel's rows in the order the table holds them.
    QList<TiledEntity> findResourceByFirstParesId(const QString &channelId);
    [[nodiscard]] bool deleteById(qint64 resourceId);
    // True when no row holds the column's id, compared as text; never for a column without an
    // id.
    bool checkSame(const TiledEntity &entity);
    // The channel's rows; every row of MULTCOLUMN when no id is given.
    [[nodiscard]] bool cleanResource(const std::optional<QString> &channelId);
};
