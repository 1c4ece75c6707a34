#pragma once

#include "columns/OnePicCell.h"

// List cell style 4: one thumbnail left of the title, time and source.
class OnePicLeftCell : public OnePicCell
{
    Q_OBJECT
public:
    explicit OnePicLeftCell(const QString &reuseIdentifier, QWidget *parent = nullptr)
        : OnePicCell(PictureSide::Left, reuseIdentifier, parent)
    {
    }
};
