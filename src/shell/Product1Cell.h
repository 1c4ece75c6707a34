#pragma once

#include "shell/MenuTileCell.h"

// One tile of the two-column home menu.
class Product1Cell : public MenuTileCell
{
    Q_OBJECT
public:
    explicit Product1Cell(const QRectF &frame = {}, QWidget *parent = nullptr);
};
