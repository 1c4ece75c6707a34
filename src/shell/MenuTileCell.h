#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <QColor>

namespace platform {
class ImageView;
class Label;
class View;
}

// One item of the list-style home menus: an icon and a white name on a picture background that
// turns to the highlighted picture while the item is highlighted or selected, with a separator
// line along the bottom and the right edge.
class MenuTileCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    struct Look
    {
        QString normalImage;
        QString highlightedImage;
        QRectF bottom;
        QRectF flagImage;
        QRectF nameLabel;
        QColor separator;
    };

    platform::View *bottom() const { return m_bottom; }
    platform::ImageView *flagImage() const { return m_flagImage; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::ImageView *normalBackground() const { return m_normalBackground; }
    platform::ImageView *highlightedBackground() const { return m_highlightedBackground; }
    // The background picture on show: the highlighted one after a state was turned on, the
    // normal one after it was turned off.
    platform::ImageView *shownBackground() const;
    platform::View *bottomLine() const { return m_bottomLine; }
    platform::View *rightLine() const { return m_rightLine; }

    void setHighlighted(bool highlighted) override;
    void setSelected(bool selected) override;

protected:
    MenuTileCell(const Look &look, const QRectF &frame, QWidget *parent);

    void layoutSubviews() override;

private:
    void showBackground(bool highlighted);

    Look m_look;
    platform::ImageView *m_normalBackground;
    platform::View *m_bottom;
    platform::ImageView *m_highlightedBackground;
    platform::ImageView *m_flagImage;
    platform::Label *m_nameLabel;
    platform::View *m_bottomLine;
    platform::View *m_rightLine;
};
