#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>

namespace platform {

class GestureRecognizer;
class PanGestureRecognizer;
class SwipeTableViewCellDelegate;
class View;

// A table cell whose content slides left under a horizontal drag to uncover a menu lying
// beneath it. Subclasses put the row's views in actualContentView() and the menu's buttons in
// contextMenuView(), and say how wide the menu is. The drag's distance and speed decide
// whether the menu stays open; the cell reports each step to its delegate (the table
// controller), which decides whether a menu may open at all. Vertical drags are the table's.
class SwipeTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    SwipeTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    View *actualContentView() const { return m_actualContentView; }
    View *contextMenuView() const { return m_contextMenuView; }
    bool isContextMenuHidden() const { return m_contextMenuHidden; }

    // Not owned; the table controller that shows the row.
    SwipeTableViewCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(SwipeTableViewCellDelegate *delegate) { m_delegate = delegate; }

    // The width of the menu's buttons together.
    virtual double contextMenuWidth() const { return 0; }
    // How far the content may be dragged past the menu; the open row rests there too.
    double bounceValue() const { return m_bounceValue; }
    void setBounceValue(double value) { m_bounceValue = value; }
    double menuOptionsAnimationDuration() const { return m_animationDuration; }
    void setMenuOptionsAnimationDuration(double seconds) { m_animationDuration = seconds; }

    // Opens or closes the menu; the delegate hears of it and then the completion runs.
    void setMenuOptionsViewHidden(bool hidden, bool animated, std::function<void()> completion = {});

    // While the menu is open the row neither highlights nor selects.
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;
    // A reused cell shows closed, at once.
    void prepareForReuse() override;

    static constexpr double flickVelocity = 100;

protected:
    void layoutSubviews() override;

private:
    void handlePan(GestureRecognizer *recognizer);
    double openPlace() const { return -contextMenuWidth() - m_bounceValue; }
    QRectF contentFrameAt(double x) const;
    void menuMoved(bool hidden, const std::function<void()> &completion);

    View *m_actualContentView;
    View *m_contextMenuView;
    PanGestureRecognizer *m_pan;
    SwipeTableViewCellDelegate *m_delegate = nullptr;
    bool m_contextMenuHidden = true;
    bool m_shouldDisplayContextMenuView = false;
    double m_bounceValue = 30;
    double m_animationDuration = 0.3;
    double m_initialTouchPositionX = 0;
};

} // namespace platform
