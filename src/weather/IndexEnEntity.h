#pragma once

#include <QVariantList>

// Row 5 of a weather page: the reply's living indices as received (maps with "title", "zs"
// and "des").
struct IndexEnEntity
{
    QVariantList indexArray;
};
