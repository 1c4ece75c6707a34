#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class SegmentedControl;
class Slider;
class View;
}

// A settings row: icon and name on white, and by its type the font-size segments (1), the
// brightness slider (2), an arrow (3) or the cache size (4). Every cell follows
// "refreshCacheDetailText", which carries the cache size measured after a clearing.
class MoreTableViewCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    enum CellType { FontSize = 1, Brightness = 2, Arrow = 3, CacheSize = 4 };

    explicit MoreTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~MoreTableViewCell() override;

    platform::ImageView *leftImage() const { return m_leftImage; }
    platform::Label *nameLB() const { return m_nameLB; }
    platform::ImageView *rightImage() const { return m_rightImage; }
    platform::SegmentedControl *segmentedControl() const { return m_segmentedControl; }
    platform::Slider *slider() const { return m_slider; }
    platform::Label *cacheLB() const { return m_cacheLB; }
    int cellType() const { return m_cellType; }
    void setCellType(int cellType) { m_cellType = cellType; }
    bool isClickable() const { return m_clickable; }

    // Stores the chosen font size, index + 1.
    void actionFont(int index);
    // Sets the screen's brightness and keeps it under "brightnessValue".
    void sliderAction(float value);
    // The label shows the size the notification carries in kilobytes; "0.0KB" without one.
    void refreshCacheDetailText(const QVariant &size);
    void setHighlighted(bool highlighted, bool animated = false) override;

    static inline const QString refreshCacheDetailTextNotification = QStringLiteral("refreshCacheDetailText");
    static inline const QString brightnessKey = QStringLiteral("brightnessValue");

protected:
    void layoutSubviews() override;

private:
    platform::View *m_background;
    platform::View *m_bottomLine;
    platform::ImageView *m_leftImage;
    platform::Label *m_nameLB;
    platform::ImageView *m_rightImage;
    platform::SegmentedControl *m_segmentedControl;
    platform::Slider *m_slider;
    platform::Label *m_cacheLB;
    int m_cellType = 0;
    bool m_clickable = true;
};
