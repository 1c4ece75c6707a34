#pragma once

#include "shell/Product1Entity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QVariant>

// The cached home menu in DESKTOP.
class Product1Dao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const Product1Entity &entity);
    // True when no row has the item's id (and its type, when that is not 0); never for an item
    // without an id.
    bool checkSame(const Product1Entity &entity);
    [[nodiscard]] bool cleanResource();
    // Every item in menu order.
    QList<Product1Entity> findOfDesktop();
    // Sets the item's non-blank fields (never commontype or bannerid) on the rows with its id.
    [[nodiscard]] bool doUpdate(const Product1Entity &entity);
    [[nodiscard]] bool cleanResource(const QVariant &ignored);
};
