#pragma once

#include "platform/ui/ViewBase.h"

#include <QPointer>

namespace platform {

class ImageView;
class Label;
class View;

// The device's table cell: a content view for the row's own views, an optional picture and
// text label (the default style), background views for the normal and the selected look, an
// accessory mark on the right and a hairline separator that the table switches.
class TableViewCell : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

    TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    Style style() const { return m_style; }
    View *contentView() const { return m_contentView; }
    // Made on first use, inside the content view.
    Label *textLabel();
    ImageView *imageView();

    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);
    // Shown while the row is highlighted or selected; a grey view unless the cell sets one.
    QWidget *selectedBackgroundView();
    void setSelectedBackgroundView(QWidget *view);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    AccessoryType accessoryType() const { return m_accessoryType; }
    virtual void setAccessoryType(AccessoryType type);

    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Whether the row the cell shows has been highlighted: a highlight sets it, and the table
    // sets it for the row each time it places the cell there, so that a look a released press
    // leaves on a row stays with that row as the cell goes from row to row.
    bool wasHighlighted() const { return m_wasHighlighted; }
    virtual void setWasHighlighted(bool wasHighlighted) { m_wasHighlighted = wasHighlighted; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);

    // Called when the table hands the cell out again for another row.
    virtual void prepareForReuse();

    // The table's separator along the bottom edge, from the inset to the right edge.
    void setSeparator(bool visible, const QColor &color, double leftInset);

    static constexpr double accessoryWidth = 33;
    // Where the device's separators start from the row's left edge.
    static constexpr double defaultSeparatorLeftInset = 15;
    static constexpr double deselectSeconds = 0.3;

protected:
    // The table lays a cell out each time it places it for a row.
    friend class TableView;

    void resizeEvent(QResizeEvent *event) override;
    void paintContent(QPaintEvent *event) override;
    // Places the cell's parts for its current size; subclasses add their own.
    virtual void layoutSubviews();

private:
    void showSelectedLook(bool animated);
    void placeSeparator();

    QString m_reuseIdentifier;
    Style m_style;
    View *m_contentView;
    View *m_separator;
    double m_separatorLeftInset = defaultSeparatorLeftInset;
    QPointer<Label> m_textLabel;
    QPointer<ImageView> m_imageView;
    QPointer<QWidget> m_backgroundView;
    QPointer<QWidget> m_selectedBackgroundView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
    bool m_highlighted = false;
    bool m_wasHighlighted = false;
    bool m_selected = false;
};

} // namespace platform
