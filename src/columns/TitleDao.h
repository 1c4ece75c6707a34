#pragma once

#include "columns/TitleEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QVariantMap>

// TITLE, the cache of every article list: one row per item, found by infoid; a list's rows are
// those of its resource id. Ids are always bound, never written into the statement text.
class TitleDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const TitleEntity &entity);
    // Writes the record's non-blank fields (never the sub-title) into the row of its id.
    [[nodiscard]] bool doUpdate(const TitleEntity &entity);
    // Rows matching the record's non-empty id, title and resource name.
    QList<TitleEntity> findTitles(const TitleEntity &filter);
    // A page of the rows of "resourceid" (a comma list selects several resources; none, the rows
    // filed under the empty id) after the anchor "max_id", in the order of "ordertype": by order
    // number for "1", else newest first.
    QList<TitleEntity> findTitles(const QVariantMap &params, int pageNo, int pageSize);
    // A page of the rows of the comma list "dbResIds", newest first.
    QList<TitleEntity> findByResId(const QVariantMap &params, const QString &pageNo, const QString &pageSize);
    [[nodiscard]] bool deleteById(const QString &infoId);
    // True when no row of any list holds the id; never for an empty id.
    bool checksame(const QString &infoId);
    // The rows of one resource; every row when no id is given.
    [[nodiscard]] bool cleanResource(const std::optional<QString> &resourceId);
    // The article's share and source-page links, each only when not blank.
    [[nodiscard]] bool doUpdateOfArticle(const TitleEntity &entity);
    // Records holding only downurl and originalurl: of the record's id, or of every row.
    QList<TitleEntity> findUrl(const TitleEntity &entity);
    // The first "page" rows of "resourceid" in the order of "ordertype".
    QList<TitleEntity> findBanner(const QVariantMap &params);
};
