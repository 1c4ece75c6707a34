#pragma once

#include "personal/SubListEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QString>

#include <optional>

// SUBLIST, the cached catalogue of subscribable columns. Ids are always bound.
class SubListDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const SubListEntity &entity);
    [[nodiscard]] bool cleanResource();
    // The column of the id, or without an id the first column of all by orderid.
    std::optional<SubListEntity> findSubListDao(const std::optional<QString> &resourceId);
    // The column of the id in table order.
    std::optional<SubListEntity> findOfMySubList(const std::optional<QString> &resourceId);
    // The columns of the class by orderid; every column without a class.
    QList<SubListEntity> findSublistArray(const std::optional<QString> &classId);

private:
    QList<SubListEntity> select(const QString &keyColumn, const std::optional<QString> &key, bool ordered);
};
