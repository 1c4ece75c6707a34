#pragma once

#include "columns/CardItemCell.h"

// A card item without a picture: title over time and source, across the whole cell.
class BaseCardListtTileCell : public CardItemCell
{
    Q_OBJECT
public:
    explicit BaseCardListtTileCell(const QRectF &frame = {}, QWidget *parent = nullptr);

protected:
    void layoutSubviews() override;
};
