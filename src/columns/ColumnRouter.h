#pragma once

#include "columns/MultiColumnEntity.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {
class ViewController;
}

// Opens a tapped sub-column by its column kind, list kind and interaction type. The column-group
// screen and the subscription screens share it; the subscriptions leave out the letters hub.
class ColumnRouter
{
public:
    enum class Target { None, ColumnGroup, CardList, ColumnList, Weather, Survey, Online, WebPage, LettersHub, ReportList };

    struct Route
    {
        Target target = Target::None;
        QVariantMap values;
    };

    // Whether a group has cached sub-columns; a group without any opens nothing.
    using HasSubColumns = std::function<bool(const QString &groupId)>;

    static Route route(const MultiColumnEntity &column, const HasSubColumns &hasSubColumns, bool opensLettersHub = true);
    // The cached-rows test on COLUMN.
    static bool groupHasSubColumns(const QString &groupId);
    // Pushes the route's screen on the root navigation; none for targets not in the application.
    static platform::ViewController *open(const Route &route);
};
