#pragma once

#include "personal/SubClassEntity.h"
#include "util/BaseDAO.h"

#include <QList>

// SUBCLASS, the cached subscription classes in the order the server listed them.
class SubClassDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const SubClassEntity &entity);
    [[nodiscard]] bool cleanResource();
    // Every class in insertion order.
    QList<SubClassEntity> findSubClass();
};
