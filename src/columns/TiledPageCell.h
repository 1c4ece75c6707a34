#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <QPointer>

namespace platform {
class ImageView;
class Label;
class View;
}

// One tile of the tiled page: a column's icon and name on a white card.
class TiledPageCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit TiledPageCell(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::ImageView *tiledImage() const { return m_tiledImage; }
    platform::Label *tiledName() const { return m_tiledName; }
    platform::View *bottom() const { return m_bottom; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::View *m_bottom;
    platform::ImageView *m_tiledImage;
    platform::Label *m_tiledName;
};
