#include "platform/ui/TableViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
constexpr double sideInset = 15;
// A point is a pixel here, so the device's half-point hairline is drawn one point thick.
constexpr double separatorHeight = 1;
const QColor selectedGrey(217, 217, 217);
} // namespace

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_style(style)
    , m_contentView(new View(this))
    , m_separator(new View(this))
{
    setBackgroundColor(Qt::white);
    m_separator->setUserInteractionEnabled(false);
    m_separator->hide();
}

Label *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label(m_contentView);
        layoutSubviews();
    }
    return m_textLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView(m_contentView);
        connect(m_imageView, &ImageView::imageChanged, this, &TableViewCell::layoutSubviews);
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setBackgroundView(QWidget *view)
{
    if (m_backgroundView && m_backgroundView != view)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (view) {
        view->setParent(this);
        view->show();
        view->lower();
    }
    layoutSubviews();
}

QWidget *TableViewCell::selectedBackgroundView()
{
    if (!m_selectedBackgroundView) {
        auto *grey = new View(this);
        grey->setBackgroundColor(selectedGrey);
        setSelectedBackgroundView(grey);
    }
    return m_selectedBackgroundView;
}

void TableViewCell::setSelectedBackgroundView(QWidget *view)
{
    if (m_selectedBackgroundView && m_selectedBackgroundView != view)
        m_selectedBackgroundView->deleteLater();
    m_selectedBackgroundView = view;
    if (view) {
        view->setParent(this);
        view->stackUnder(m_contentView);
        view->setVisible((m_highlighted || m_selected) && m_selectionStyle != SelectionStyle::None);
    }
    layoutSubviews();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    showSelectedLook(false);
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessoryType = type;
    layoutSubviews();
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    m_wasHighlighted = m_wasHighlighted || highlighted;
    showSelectedLook(animated);
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    showSelectedLook(animated);
}

void TableViewCell::showSelectedLook(bool animated)
{
    const bool shown = (m_highlighted || m_selected) && m_selectionStyle != SelectionStyle::None;
    if (!shown && !m_selectedBackgroundView)
        return;
    QWidget *look = selectedBackgroundView();
    ViewAnimation::finishAll(look);
    if (shown) {
        Layer::of(look)->setOpacity(1);
        look->show();
        return;
    }
    if (!animated || look->isHidden()) {
        look->hide();
        return;
    }
    // The device lets the selection fade out when a row is deselected with animation.
    QPointer<QWidget> fading(look);
    ViewAnimation::fade(look, 0, deselectSeconds, [this, fading](bool) {
        if (!fading)
            return;
        Layer::of(fading)->setOpacity(1);
        fading->setVisible((m_highlighted || m_selected) && m_selectionStyle != SelectionStyle::None);
    });
}

void TableViewCell::prepareForReuse()
{
    // Only a cell that was pressed or chosen is let go of: a reset of an untouched cell is no
    // highlight, and must not bring on a subclass's look of a released one.
    if (m_highlighted)
        setHighlighted(false);
    if (m_selected)
        setSelected(false);
}

void TableViewCell::setSeparator(bool visible, const QColor &color, double leftInset)
{
    m_separatorLeftInset = leftInset;
    placeSeparator();
    m_separator->setBackgroundColor(color);
    m_separator->setVisible(visible);
    m_separator->raise();
}

void TableViewCell::placeSeparator()
{
    const QRectF cellBounds = bounds();
    m_separator->setFrame(m_separatorLeftInset, cellBounds.height() - separatorHeight, cellBounds.width() - m_separatorLeftInset, separatorHeight);
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    ViewBase<QWidget>::resizeEvent(event);
    layoutSubviews();
}

void TableViewCell::layoutSubviews()
{
    const QRectF cellBounds = bounds();
    const double accessory = m_accessoryType == AccessoryType::None ? 0 : accessoryWidth;
    m_contentView->setFrame(0, 0, cellBounds.width() - accessory, cellBounds.height());
    placeSeparator();
    if (m_backgroundView)
        Layer::of(m_backgroundView)->setFrame(cellBounds);
    if (m_selectedBackgroundView)
        Layer::of(m_selectedBackgroundView)->setFrame(cellBounds);
    double textLeft = sideInset;
    if (m_imageView && !m_imageView->image().isNull()) {
        const double side = cellBounds.height() - 8;
        m_imageView->setFrame(sideInset, 4, side, side);
        textLeft = sideInset * 2 + side;
    }
    if (m_textLabel)
        m_textLabel->setFrame(textLeft, 0, qMax(0.0, m_contentView->frame().width() - textLeft - sideInset), cellBounds.height());
}

void TableViewCell::paintContent(QPaintEvent *)
{
    if (m_accessoryType == AccessoryType::None)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF middle(width() - accessoryWidth / 2, height() / 2.0);
    if (m_accessoryType == AccessoryType::Checkmark) {
        painter.setPen(QPen(QColor(0, 122, 255), 2));
        QPainterPath tick;
        tick.moveTo(middle + QPointF(-6, 0));
        tick.lineTo(middle + QPointF(-2, 4));
        tick.lineTo(middle + QPointF(6, -5));
        painter.drawPath(tick);
        return;
    }
    painter.setPen(QPen(QColor(199, 199, 204), 2));
    QPainterPath chevron;
    chevron.moveTo(middle + QPointF(-3, -6));
    chevron.lineTo(middle + QPointF(3, 0));
    chevron.lineTo(middle + QPointF(-3, 6));
    painter.drawPath(chevron);
}

} // namespace platform
