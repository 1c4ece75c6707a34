#pragma once

#include "columns/OnePicCell.h"

// List cell style 5: one thumbnail right of the title, time and source.
class OnePicRightCell : public OnePicCell
{
    Q_OBJECT
public:
    explicit OnePicRightCell(const QString &reuseIdentifier, QWidget *parent = nullptr)
        : OnePicCell(PictureSide::Right, reuseIdentifier, parent)
    {
    }
};
