#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

#include <QPointer>

// One tab of a tab pager's strip: the tab's label and a 1-point line along its bottom edge,
// white, or the system blue while the tab is selected.
class TabView : public platform::View
{
    Q_OBJECT
public:
    explicit TabView(const QRectF &frame, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Kept for owners; the tab draws neither.
    QColor indicatorColor() const { return m_indicatorColor; }
    void setIndicatorColor(const QColor &color) { m_indicatorColor = color; }
    platform::ImageView *selectedImage() const { return m_selectedImage; }
    void setSelectedImage(platform::ImageView *image) { m_selectedImage = image; }

    platform::View *bottomBorder() const { return m_bottomBorder; }

    static QColor selectedColor() { return Palette::brandBlue(); }

private:
    bool m_selected = false;
    QColor m_indicatorColor;
    QPointer<platform::ImageView> m_selectedImage;
    platform::View *m_bottomBorder;
};
