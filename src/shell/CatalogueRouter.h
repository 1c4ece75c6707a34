#pragma once

#include "shell/MenuRoute.h"

#include <QString>

#include <optional>

// The component catalogue's decision: by an item's name, the sample screen it opens and what
// that screen is given. Addresses are paths on the lookup server. Nothing for an item without
// a sample.
class CatalogueRouter
{
public:
    static std::optional<MenuRoute> route(const QString &itemName);
};
