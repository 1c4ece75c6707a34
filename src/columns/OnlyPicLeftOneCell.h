#pragma once

#include "columns/OnlyPicCell.h"

// List cell style 8: pictures only, one large picture left, two small ones right.
class OnlyPicLeftOneCell : public OnlyPicCell
{
    Q_OBJECT
public:
    explicit OnlyPicLeftOneCell(const QString &reuseIdentifier, QWidget *parent = nullptr)
        : OnlyPicCell(LargeSide::Left, reuseIdentifier, parent)
    {
    }
};
