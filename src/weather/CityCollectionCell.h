#pragma once

#include "platform/ui/CollectionViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// One saved city in the grid: its name on a dark panel with a tag picture and a purple line.
class CityCollectionCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit CityCollectionCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::View *bottom() const { return m_bottom; }
    platform::Label *cityName() const { return m_cityName; }

private:
    platform::View *m_bottom;
    platform::Label *m_cityName;
    platform::ImageView *m_tag;
};
