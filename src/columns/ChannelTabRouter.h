#pragma once

#include "columns/ScrollColumnEntity.h"

#include <QString>
#include <QVariantMap>

// Which screen a channel tab shows for its column, and with which values. The first test that
// holds decides: a column group, then a card list, a tab without content, a micro-blog list, a
// web page, and an article list for every other column.
class ChannelTabRouter
{
public:
    enum class Target { ColumnGroup, CardList, Empty, MicroBlogList, WebPage, ArticleList };

    struct Route
    {
        Target target = Target::Empty;
        // The values the screen is given, under its property names; the frame is the channel's
        // to give.
        QVariantMap values;
    };

    static Route route(const ScrollColumnEntity &column);
};
