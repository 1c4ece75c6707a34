#include "platform/ui/ScrollView.h"

#include "platform/ui/PanGestureRecognizer.h"

#include <QApplication>
#include <QChildEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace platform {

namespace {
const char *const pinnedProperty = "pinnedToScrollView";
// A fling faster than this turns the page whatever the distance.
constexpr double pageFlingVelocity = 300;
// A line of the wheel, in points; a notch moves the system's number of lines.
constexpr double wheelLine = 20;
constexpr double indicatorThickness = 2.5;
constexpr double indicatorMargin = 1;
constexpr double indicatorMinimumLength = 7;

QWidget *makeIndicator(QWidget *parent)
{
    auto *indicator = new QWidget(parent);
    ScrollView::pinToScrollView(indicator);
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->setAutoFillBackground(true);
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 90));
    indicator->setPalette(palette);
    indicator->hide();
    return indicator;
}
} // namespace

ScrollView::ScrollView(QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_content(new QWidget(this))
    , m_horizontalIndicator(makeIndicator(this))
    , m_verticalIndicator(makeIndicator(this))
    , m_pan(new PanGestureRecognizer(this))
{
    pinToScrollView(m_content);
    m_content->setObjectName(QStringLiteral("scrollContent"));
    m_content->lower();
    m_pan->setShouldBegin([this](GestureRecognizer *) { return mayBeginPan(); });
    connect(m_pan, &GestureRecognizer::triggered, this, &ScrollView::panned);
    layoutContentWidget();
}

ScrollView::ScrollView(const QRectF &frame, QWidget *parent)
    : ScrollView(parent)
{
    setFrame(frame);
}

ScrollView::~ScrollView()
{
    emit destroying();
}

double ScrollView::rubberBand(double offset, double minimum, double maximum)
{
    if (offset < minimum)
        return minimum - (minimum - offset) / 2;
    if (offset > maximum)
        return maximum + (offset - maximum) / 2;
    return offset;
}

void ScrollView::pinToScrollView(QWidget *view)
{
    view->setProperty(pinnedProperty, true);
}

void ScrollView::setContentSize(const QSizeF &size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    layoutContentWidget();
    emit contentSizeChanged();
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (animated) {
        animateTo(offset, animationSeconds, false);
        return;
    }
    stopAnimation();
    applyOffset(offset);
}

void ScrollView::setContentInset(const QMarginsF &inset)
{
    m_contentInset = inset;
    emit contentSizeChanged();
}

QPointF ScrollView::minimumContentOffset() const
{
    return QPointF(-m_contentInset.left(), -m_contentInset.top());
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF minimum = minimumContentOffset();
    const QSizeF size = bounds().size();
    return QPointF(qMax(minimum.x(), m_contentSize.width() + m_contentInset.right() - size.width()),
                   qMax(minimum.y(), m_contentSize.height() + m_contentInset.bottom() - size.height()));
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    return QPointF(qBound(minimum.x(), offset.x(), maximum.x()), qBound(minimum.y(), offset.y(), maximum.y()));
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    const QSizeF size = bounds().size();
    auto axis = [](double offset, double start, double length, double visible) {
        if (start < offset || length > visible)
            return start;
        if (start + length > offset + visible)
            return start + length - visible;
        return offset;
    };
    const QPointF target(axis(m_contentOffset.x(), rect.x(), rect.width(), size.width()),
                         axis(m_contentOffset.y(), rect.y(), rect.height(), size.height()));
    setContentOffset(clamped(target), animated);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontalIndicator = shows;
    updateIndicators();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVerticalIndicator = shows;
    updateIndicators();
}

void ScrollView::addSubview(QWidget *view)
{
    const bool pinned = view->property(pinnedProperty).toBool();
    moveToSuperview(view, pinned ? static_cast<QWidget *>(this) : m_content);
    view->raise();
    if (pinned) {
        m_horizontalIndicator->raise();
        m_verticalIndicator->raise();
    }
}

void ScrollView::childEvent(QChildEvent *event)
{
    ViewBase<QWidget>::childEvent(event);
    if (event->type() != QEvent::ChildAdded || !event->child()->isWidgetType())
        return;
    // A child made with the scroll view as its parent is still being built: move it into the
    // content once it is whole.
    QPointer<QWidget> child(static_cast<QWidget *>(event->child()));
    QMetaObject::invokeMethod(
        this, [this, child] {
            if (child && child->parentWidget() == this)
                adoptChild(child);
        },
        Qt::QueuedConnection);
}

void ScrollView::adoptChild(QWidget *child)
{
    if (child->property(pinnedProperty).toBool())
        return;
    const QRect geometry = child->geometry();
    const bool hidden = child->isHidden();
    child->setParent(m_content);
    child->setGeometry(geometry);
    child->setVisible(!hidden);
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    ViewBase<QWidget>::resizeEvent(event);
    layoutContentWidget();
    updateIndicators();
    contentOffsetChanged();
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    // The wheel moves the content as the finger would, a page at a time where it pages; what
    // this view cannot move further is left to the views around it.
    const QPointF delta = event->pixelDelta().isNull()
        ? QPointF(event->angleDelta()) / QWheelEvent::DefaultDeltasPerStep * QApplication::wheelScrollLines() * wheelLine
        : QPointF(event->pixelDelta());
    QPointF target = m_contentOffset - QPointF(scrollsHorizontally() ? delta.x() : 0, scrollsVertically() ? delta.y() : 0);
    if (m_pagingEnabled) {
        const QSizeF page = bounds().size();
        const auto turn = [](double now, double wanted, double length) {
            const double current = std::round(now / length);
            return wanted == now || length <= 0 ? now : (wanted > now ? current + 1 : current - 1) * length;
        };
        target = QPointF(turn(m_contentOffset.x(), target.x(), page.width()), turn(m_contentOffset.y(), target.y(), page.height()));
    }
    target = clamped(target);
    if (!m_scrollEnabled || m_dragging || target == m_contentOffset) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_pagingEnabled) {
        // Notches that come while a page turns are taken and let go: a turn of the wheel turns
        // one page.
        if (!m_animation)
            animateTo(target, pageTurnSeconds, true);
        return;
    }
    stopAnimation();
    applyOffset(target);
}

void ScrollView::layoutContentWidget()
{
    // The content widget reaches a screen beyond the content, so views placed a little outside
    // the content size still show, as they do on the device.
    const QSize visible = size();
    const int width = static_cast<int>(std::ceil(qMax<double>(m_contentSize.width(), visible.width()))) + visible.width();
    const int height = static_cast<int>(std::ceil(qMax<double>(m_contentSize.height(), visible.height()))) + visible.height();
    m_content->setGeometry(static_cast<int>(std::lround(-m_contentOffset.x())),
                           static_cast<int>(std::lround(-m_contentOffset.y())), width, height);
}

void ScrollView::applyOffset(const QPointF &offset)
{
    if (offset == m_contentOffset)
        return;
    m_contentOffset = offset;
    layoutContentWidget();
    updateIndicators();
    contentOffsetChanged();
    emit didScroll();
    if (m_delegate.scrollViewDidScroll)
        m_delegate.scrollViewDidScroll(this);
}

bool ScrollView::scrollsHorizontally() const
{
    return m_alwaysBounceHorizontal
        || m_contentSize.width() + m_contentInset.left() + m_contentInset.right() > bounds().width();
}

bool ScrollView::scrollsVertically() const
{
    return m_alwaysBounceVertical
        || m_contentSize.height() + m_contentInset.top() + m_contentInset.bottom() > bounds().height();
}

bool ScrollView::mayBeginPan() const
{
    if (!m_scrollEnabled)
        return false;
    // A drag across the way this view scrolls belongs to a view around it.
    const QPointF translation = m_pan->translationInView();
    const bool along = std::abs(translation.x()) > std::abs(translation.y()) ? scrollsHorizontally() : scrollsVertically();
    return along && (!m_mayBeginDragging || m_mayBeginDragging(translation));
}

void ScrollView::panned(GestureRecognizer *)
{
    const QPointF translation = m_pan->translationInView();
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began: {
        stopAnimation();
        m_dragging = true;
        m_dragStartOffset = m_contentOffset;
        emit willBeginDragging();
        if (m_delegate.scrollViewWillBeginDragging)
            m_delegate.scrollViewWillBeginDragging(this);
        [[fallthrough]];
    }
    case GestureRecognizer::State::Changed: {
        const QPointF minimum = minimumContentOffset();
        const QPointF maximum = maximumContentOffset();
        QPointF target = m_dragStartOffset - translation;
        if (!scrollsHorizontally())
            target.setX(m_contentOffset.x());
        if (!scrollsVertically())
            target.setY(m_contentOffset.y());
        if (m_bounces)
            target = QPointF(rubberBand(target.x(), minimum.x(), maximum.x()), rubberBand(target.y(), minimum.y(), maximum.y()));
        else
            target = clamped(target);
        applyOffset(target);
        break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
        m_dragging = false;
        const QPointF velocity = m_pan->velocityInView();
        const bool decelerate = restingOffset(m_contentOffset, velocity) != m_contentOffset;
        emit didEndDragging(decelerate);
        if (m_delegate.scrollViewDidEndDragging)
            m_delegate.scrollViewDidEndDragging(this, decelerate);
        // Those told may have changed the insets (a refresh that began keeps its room open).
        const QPointF resting = restingOffset(m_contentOffset, velocity);
        if (resting != m_contentOffset)
            animateTo(resting, m_pagingEnabled ? pageTurnSeconds : decelerationSeconds, true);
        else
            updateIndicators();
        break;
    }
    default:
        break;
    }
}

QPointF ScrollView::restingOffset(const QPointF &offset, const QPointF &velocity) const
{
    if (!m_pagingEnabled)
        return clamped(offset - velocity * flingCarrySeconds);
    const QSizeF page = bounds().size();
    auto axis = [](double start, double now, double fingerVelocity, double pageLength) {
        if (pageLength <= 0)
            return now;
        const double startPage = std::round(start / pageLength);
        double turn = 0;
        if (fingerVelocity <= -pageFlingVelocity || now - start > pageLength / 2)
            turn = 1;
        else if (fingerVelocity >= pageFlingVelocity || start - now > pageLength / 2)
            turn = -1;
        return (startPage + turn) * pageLength;
    };
    return clamped(QPointF(axis(m_dragStartOffset.x(), offset.x(), velocity.x(), page.width()),
                           axis(m_dragStartOffset.y(), offset.y(), velocity.y(), page.height())));
}

void ScrollView::animateTo(const QPointF &offset, double seconds, bool decelerating)
{
    stopAnimation();
    if (offset == m_contentOffset || seconds <= 0) {
        applyOffset(offset);
        finishAnimation(decelerating);
        return;
    }
    m_decelerating = decelerating;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_contentOffset);
    animation->setEndValue(offset);
    animation->setDuration(static_cast<int>(std::lround(seconds * 1000)));
    animation->setEasingCurve(decelerating ? QEasingCurve::OutCubic : QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { applyOffset(value.toPointF()); });
    connect(animation, &QVariantAnimation::finished, this, [this, decelerating] {
        m_animation = nullptr;
        finishAnimation(decelerating);
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    updateIndicators();
}

void ScrollView::stopAnimation()
{
    if (!m_animation)
        return;
    // A touch or a new scroll catches the content where it is; the old motion reports nothing.
    QVariantAnimation *animation = m_animation;
    m_animation = nullptr;
    animation->disconnect(this);
    animation->stop();
    m_decelerating = false;
}

void ScrollView::finishAnimation(bool decelerating)
{
    updateIndicators();
    if (decelerating) {
        m_decelerating = false;
        if (m_delegate.scrollViewDidEndDecelerating)
            m_delegate.scrollViewDidEndDecelerating(this);
    } else if (m_delegate.scrollViewDidEndScrollingAnimation) {
        m_delegate.scrollViewDidEndScrollingAnimation(this);
    }
}

void ScrollView::updateIndicators()
{
    const QSizeF visible = bounds().size();
    const bool moving = m_dragging || m_animation;
    const bool vertical = moving && m_showsVerticalIndicator && m_contentSize.height() > visible.height();
    const bool horizontal = moving && m_showsHorizontalIndicator && m_contentSize.width() > visible.width();
    if (vertical) {
        const double track = visible.height() - 2 * indicatorMargin;
        const double length = qMax(indicatorMinimumLength, track * visible.height() / m_contentSize.height());
        const double progress = qBound(0.0, m_contentOffset.y() / (m_contentSize.height() - visible.height()), 1.0);
        m_verticalIndicator->setGeometry(QRectF(visible.width() - indicatorThickness - indicatorMargin,
                                                indicatorMargin + (track - length) * progress, indicatorThickness, length)
                                             .toRect());
        m_verticalIndicator->raise();
    }
    if (horizontal) {
        const double track = visible.width() - 2 * indicatorMargin;
        const double length = qMax(indicatorMinimumLength, track * visible.width() / m_contentSize.width());
        const double progress = qBound(0.0, m_contentOffset.x() / (m_contentSize.width() - visible.width()), 1.0);
        m_horizontalIndicator->setGeometry(QRectF(indicatorMargin + (track - length) * progress,
                                                  visible.height() - indicatorThickness - indicatorMargin, length, indicatorThickness)
                                               .toRect());
        m_horizontalIndicator->raise();
    }
    m_verticalIndicator->setVisible(vertical);
    m_horizontalIndicator->setVisible(horizontal);
}

} // namespace platform
