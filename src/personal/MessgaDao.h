#pragma once

#include "columns/TitleEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// MESSAGE, the pushed messages of the message centre: one list-item record a row, found by
// infoid. Ids are always bound, never written into the statement text.
class MessgaDao : public BaseDAO
{
public:
    // Every column but the read mark; no check for an existing row.
    [[nodiscard]] bool doInsert(const TitleEntity &entity);
    // The record's non-blank fields, the read mark included and the sub-title never, into the
    // row of its id.
    [[nodiscard]] bool doUpdate(const TitleEntity &entity);
    // True when no row holds the id; never for an empty id.
    bool checksame(const QString &infoId);
    // A page of messages, pinned first, then newest first. With a non-blank "sendtime" anchor,
    // "type" "1" keeps the rows at or before it, "2" those before it, any other type every row.
    QList<TitleEntity> findTitles(const QVariantMap &params, int pageNo, int pageSize);
    [[nodiscard]] bool cleanMessga();
};
