#pragma once

#include "shell/MenuTileCell.h"

// One row of the one-column home menu, with an arrow at its right end.
class Product2CollectionViewCell : public MenuTileCell
{
    Q_OBJECT
public:
    explicit Product2CollectionViewCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::ImageView *arrowImage() const { return m_arrowImage; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_arrowImage;
};
