#pragma once

#include "platform/ui/IndexPath.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <optional>

namespace platform {

// What tables and collections share in keeping views for reuse and knowing which are on
// screen. Pools and visible maps hold QPointers: a view may be deleted behind the list's back.
namespace ReusableViews {

// The last spare of the wanted class still alive, readied for reuse; none when the pool runs dry.
template <typename Wanted, typename Pooled>
Wanted *takeSpare(QList<QPointer<Pooled>> &spare)
{
    while (!spare.isEmpty()) {
        if (Wanted *view = qobject_cast<Wanted *>(spare.takeLast().data())) {
            view->prepareForReuse();
            return view;
        }
    }
    return nullptr;
}

template <typename Cell>
std::optional<IndexPath> indexPathOf(const QMap<IndexPath, QPointer<Cell>> &visible, const Cell *cell)
{
    for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

template <typename Cell>
QList<Cell *> liveCells(const QMap<IndexPath, QPointer<Cell>> &visible)
{
    QList<Cell *> cells;
    for (const QPointer<Cell> &cell : visible) {
        if (cell)
            cells.append(cell);
    }
    return cells;
}

} // namespace ReusableViews

} // namespace platform
