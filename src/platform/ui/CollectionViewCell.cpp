#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/View.h"

namespace platform {

CollectionViewCell::CollectionViewCell(const QRectF &frame, QWidget *parent)
    : CollectionReusableView(frame, parent)
    , m_contentView(new View(bounds(), this))
{
}

void CollectionViewCell::setBackgroundView(QWidget *view)
{
    if (m_backgroundView && m_backgroundView != view)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (!view)
        return;
    view->setParent(this);
    Layer::of(view)->setFrame(bounds());
    view->show();
    view->lower();
}

void CollectionViewCell::setSelectedBackgroundView(QWidget *view)
{
    if (m_selectedBackgroundView && m_selectedBackgroundView != view)
        m_selectedBackgroundView->deleteLater();
    m_selectedBackgroundView = view;
    if (!view)
        return;
    view->setParent(this);
    Layer::of(view)->setFrame(bounds());
    view->stackUnder(m_contentView);
    showSelectedLook();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    showSelectedLook();
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    showSelectedLook();
}

void CollectionViewCell::prepareForReuse()
{
    // As a table cell: only a cell that was pressed or chosen is let go of.
    if (m_highlighted)
        setHighlighted(false);
    if (m_selected)
        setSelected(false);
}

void CollectionViewCell::showSelectedLook()
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setVisible(m_highlighted || m_selected);
}

void CollectionViewCell::resizeEvent(QResizeEvent *event)
{
    const QRectF cellBounds = bounds();
    m_contentView->setFrame(cellBounds);
    if (m_backgroundView)
        Layer::of(m_backgroundView)->setFrame(cellBounds);
    if (m_selectedBackgroundView)
        Layer::of(m_selectedBackgroundView)->setFrame(cellBounds);
    CollectionReusableView::resizeEvent(event);
}

} // namespace platform
