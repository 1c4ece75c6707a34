#pragma once

#include "shell/MenuRoute.h"
#include "shell/Product1Entity.h"

#include <optional>

// The home menu's decision: by the item's type, column type, interaction type and list kind,
// the screen to put in the centre and what to give it. Nothing for an item that opens nothing.
class MenuRouter
{
public:
    // Which interaction entries open a screen: the list-style menu leaves out the micro-blog
    // and the four service hubs.
    enum class Interactions { All, WithoutBlogAndHubs };

    static std::optional<MenuRoute> route(const Product1Entity &item, const QString &portalBase,
                                          Interactions interactions = Interactions::All);
};
