#pragma once

#include "columns/TitleEntity.h"
#include "reading/CollectionEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// COLLECTION, the favourites kept on the device: one row per saved item, found by the text of
// its id. An empty id names no favourite: it is never saved, found or deleted. Ids are always
// bound, never written into the statement text.
class CollectionDao : public BaseDAO
{
public:
    // True when no favourite has this id (always for an empty id).
    bool checksame(const QString &infoId);
    // Writes every field but the read mark; an entity without an id writes nothing and answers false.
    [[nodiscard]] bool doInsert(const CollectionEntity &entity);
    // Deletes the favourite of this id; an empty id deletes nothing and answers false.
    [[nodiscard]] bool cleanResource(const QString &infoId);
    // Every favourite, whatever page is asked for: pinned first (TOPID), then the latest saved,
    // then by ORDERID, all descending. The query carries nothing the store reads.
    QList<TitleEntity> findTitles(const QVariantMap &query, int pageNo, int pageSize);
};
