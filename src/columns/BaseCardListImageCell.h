#pragma once

#include "columns/CardItemCell.h"

namespace platform {
class ImageView;
}

// A card item with a picture: thumbnail on the left, title, time and source beside it.
class BaseCardListImageCell : public CardItemCell
{
    Q_OBJECT
public:
    explicit BaseCardListImageCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::ImageView *imageView() const { return m_imageView; }

    void setCellData(const QList<BaseCardEntity> &list, int index) override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_imageView;
};
