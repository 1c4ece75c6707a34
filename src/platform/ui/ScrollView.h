#pragma once

#include "platform/ui/ViewBase.h"

#include <QMarginsF>
#include <QPointer>

#include <functional>

class QVariantAnimation;

namespace platform {

class GestureRecognizer;
class PanGestureRecognizer;
class ScrollView;

// What a screen hears from a scroll view. Each call is optional: an empty slot is a call the
// delegate does not answer, so a forwarding delegate can tell what the one before it answered.
struct ScrollViewDelegate
{
    std::function<void(ScrollView *)> scrollViewDidScroll;
    std::function<void(ScrollView *)> scrollViewWillBeginDragging;
    std::function<void(ScrollView *, bool willDecelerate)> scrollViewDidEndDragging;
    std::function<void(ScrollView *)> scrollViewDidEndDecelerating;
    std::function<void(ScrollView *)> scrollViewDidEndScrollingAnimation;
};

// The device's scroll view: a window of bounds size onto content of contentSize, moved by the
// finger (with paging, bounce and deceleration) or by code. Subviews live in content
// coordinates; a view marked with pinToScrollView() stays in the scroll view's own frame.
class ScrollView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    explicit ScrollView(const QRectF &frame, QWidget *parent = nullptr);
    ~ScrollView() override;

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(const QPointF &offset, bool animated = false);
    // Room around the content that scrolling may show (top, left, bottom, right).
    QMarginsF contentInset() const { return m_contentInset; }
    void setContentInset(const QMarginsF &inset);
    // The offsets a resting scroll view may take.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    // Scrolls the least distance that shows the rectangle of the content.
    void scrollRectToVisible(const QRectF &rect, bool animated);

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounce) { m_alwaysBounceVertical = bounce; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounce) { m_alwaysBounceHorizontal = bounce; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows);

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    PanGestureRecognizer *panGestureRecognizer() const { return m_pan; }

    // Asked with the finger's translation before a drag along the content begins; a view that
    // cannot follow it that way (a pager with no page there) answers false and leaves the drag to
    // the views around it.
    void setMayBeginDragging(std::function<bool(const QPointF &translation)> question) { m_mayBeginDragging = std::move(question); }

    ScrollViewDelegate delegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate delegate) { m_delegate = std::move(delegate); }

    // Content views go into the scrolled content; pinned ones into the frame.
    void addSubview(QWidget *view);
    // The widget that carries the content; its origin is the content's origin.
    QWidget *contentWidget() const { return m_content; }
    // Keeps a view in the scroll view's frame instead of its content (refresh and load-more
    // controls follow the content edges themselves).
    static void pinToScrollView(QWidget *view);

    // Where content that a finger drags to the offset shows: past an end it follows the finger
    // at half speed.
    static double rubberBand(double offset, double minimum, double maximum);

    static constexpr double decelerationSeconds = 0.45;
    // How far a flick carries the content: its speed times this many seconds.
    static constexpr double flingCarrySeconds = 0.3;
    static constexpr double pageTurnSeconds = 0.3;
    static constexpr double animationSeconds = 0.3;

signals:
    // For the kit's own controls, which must not take the screen's delegate.
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void contentSizeChanged();
    // Sent as the scroll view starts to go: its controls let go of it then, since by the time
    // its children are destroyed its own parts are gone.
    void destroying();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Subclasses lay out what the new offset brings into view.
    virtual void contentOffsetChanged() {}

private:
    void adoptChild(QWidget *child);
    void applyOffset(const QPointF &offset);
    void layoutContentWidget();
    void panned(GestureRecognizer *recognizer);
    QPointF restingOffset(const QPointF &offset, const QPointF &velocity) const;
    QPointF clamped(const QPointF &offset) const;
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    bool mayBeginPan() const;
    void animateTo(const QPointF &offset, double seconds, bool decelerating);
    void stopAnimation();
    void finishAnimation(bool decelerating);
    void updateIndicators();

    QWidget *m_content;
    QWidget *m_horizontalIndicator;
    QWidget *m_verticalIndicator;
    PanGestureRecognizer *m_pan;
    QPointer<QVariantAnimation> m_animation;
    QSizeF m_contentSize;
    QPointF m_contentOffset;
    QPointF m_dragStartOffset;
    QMarginsF m_contentInset;
    ScrollViewDelegate m_delegate;
    std::function<bool(const QPointF &translation)> m_mayBeginDragging;
    bool m_pagingEnabled = false;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsHorizontalIndicator = true;
    bool m_showsVerticalIndicator = true;
    bool m_dragging = false;
    bool m_decelerating = false;
};

} // namespace platform
