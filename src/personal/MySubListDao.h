#pragma once

#include "personal/MySubListEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QString>

#include <optional>

// MYSUBLIST, the signed-in user's subscriptions with their pin ranks. Columns are matched by
// the id's text, always bound: a non-numeric id is a column like any other, and a blank id is
// never stored, so it matches nothing and deletes nothing.
class MySubListDao : public BaseDAO
{
public:
    // The id and the subscription time; the pin rank takes the table's default, not pinned.
    [[nodiscard]] bool doInsert(const MySubListEntity &entity);
    // The pin rank of the record's column, when the record has one that is not blank.
    [[nodiscard]] bool doUpdate(const MySubListEntity &entity);
    [[nodiscard]] bool cleanResource();
    // True when the record's column should be stored: it has an id and no row holds it.
    bool checkSame(const MySubListEntity &entity);
    // True when the column is not subscribed (a blank id never is).
    bool findResource(const QString &resourceId);
    // Pinned first, the latest pinned first; then the others, the latest subscribed first.
    QList<MySubListEntity> findTitles();
    // Deletes the column's subscription; a blank id deletes nothing and answers false.
    [[nodiscard]] bool cleanOFList(const QString &resourceId);
    // The highest pin rank held, in topid; its topid is nil when the table is empty.
    std::optional<MySubListEntity> getMAXorderid();

    // The rank a newly pinned column takes: one more than the highest held.
    static QString nextRank(const std::optional<MySubListEntity> &highest);
};
