#include "platform/ui/SwipeTableViewCell.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SwipeTableViewCellDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <cmath>

namespace platform {

SwipeTableViewCell::SwipeTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_actualContentView(new View(contentView()))
    , m_contextMenuView(new View(contentView()))
    , m_pan(new PanGestureRecognizer(this))
{
    m_contextMenuView->hide();
    m_contextMenuView->stackUnder(m_actualContentView);
    m_pan->setShouldBegin([](GestureRecognizer *recognizer) {
        const QPointF translation = static_cast<PanGestureRecognizer *>(recognizer)->translationInView();
        return std::abs(translation.x()) > std::abs(translation.y());
    });
    connect(m_pan, &GestureRecognizer::triggered, this, &SwipeTableViewCell::handlePan);
}

QRectF SwipeTableViewCell::contentFrameAt(double x) const
{
    const QRectF cellBounds = bounds();
    return QRectF(x, 0, cellBounds.width(), cellBounds.height() - 1);
}

void SwipeTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!m_actualContentView)
        return;
    ViewAnimation::finishAll(m_actualContentView);
    m_actualContentView->setFrame(contentFrameAt(m_contextMenuHidden ? 0 : openPlace()));
    m_contextMenuView->setFrame(QRectF(QPointF(), m_actualContentView->frame().size()));
    m_contextMenuView->stackUnder(m_actualContentView);
}

void SwipeTableViewCell::handlePan(GestureRecognizer *)
{
    const double x = m_pan->locationInView(contentView()).x();
    const double velocity = m_pan->velocityInView().x();
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        // The touch is the row's drag now, not a tap on the row.
        TableViewCell::setHighlighted(false);
        m_initialTouchPositionX = x;
        if (m_delegate) {
            if (velocity > 0)
                m_delegate->contextMenuWillHideInCell(this);
            else
                m_delegate->contextMenuDidShowInCell(this);
        }
        return;
    case GestureRecognizer::State::Changed: {
        if (!(velocity > 0 || !m_contextMenuHidden || (m_delegate && m_delegate->shouldShowMenuOptionsViewInCell(this))))
            return;
        if (isSelected())
            setSelected(false, false);
        m_contextMenuView->show();
        const double movement = x - m_initialTouchPositionX;
        m_initialTouchPositionX = x;
        const double width = contextMenuWidth();
        const double place = qBound(openPlace(), m_actualContentView->frame().x() + movement, 0.0);
        if (velocity < -flickVelocity || (velocity < 0 && place < -0.5 * width))
            m_shouldDisplayContextMenuView = true;
        else if (velocity > flickVelocity || (velocity > 0 && place > -0.3 * width))
            m_shouldDisplayContextMenuView = false;
        m_actualContentView->setFrame(contentFrameAt(place));
        return;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        setMenuOptionsViewHidden(!m_shouldDisplayContextMenuView, true);
        return;
    default:
        return;
    }
}

void SwipeTableViewCell::setMenuOptionsViewHidden(bool hidden, bool animated, std::function<void()> completion)
{
    if (isSelected())
        setSelected(false, false);
    const QRectF target = contentFrameAt(hidden ? 0 : openPlace());
    ViewAnimation::finishAll(m_actualContentView);
    if (!animated) {
        m_actualContentView->setFrame(target);
        menuMoved(hidden, completion);
        return;
    }
    QPointer<SwipeTableViewCell> cell(this);
    ViewAnimation::move(m_actualContentView, target, m_animationDuration, [cell, hidden, completion](bool) {
        if (cell)
            cell->menuMoved(hidden, completion);
    });
}

void SwipeTableViewCell::menuMoved(bool hidden, const std::function<void()> &completion)
{
    m_contextMenuHidden = hidden;
    m_shouldDisplayContextMenuView = !hidden;
    if (m_delegate) {
        if (hidden)
            m_delegate->contextMenuDidHideInCell(this);
        else
            m_delegate->contextMenuDidShowInCell(this);
    }
    if (completion)
        completion();
}

void SwipeTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    if (!m_contextMenuHidden)
        return;
    m_contextMenuView->hide();
    TableViewCell::setHighlighted(highlighted, animated);
}

void SwipeTableViewCell::setSelected(bool selected, bool animated)
{
    if (!m_contextMenuHidden)
        return;
    m_contextMenuView->hide();
    TableViewCell::setSelected(selected, animated);
}

void SwipeTableViewCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    setMenuOptionsViewHidden(true, false);
}

} // namespace platform
