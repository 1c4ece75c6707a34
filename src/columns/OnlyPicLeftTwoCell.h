#pragma once

#include "columns/OnlyPicCell.h"

// List cell style 9: pictures only, two small pictures left, one large one right.
class OnlyPicLeftTwoCell : public OnlyPicCell
{
    Q_OBJECT
public:
    explicit OnlyPicLeftTwoCell(const QString &reuseIdentifier, QWidget *parent = nullptr)
        : OnlyPicCell(LargeSide::Right, reuseIdentifier, parent)
    {
    }
};
