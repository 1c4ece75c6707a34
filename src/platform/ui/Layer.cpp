/*
 * Keeps a widget's frame, fade, shadow, border and touch settings in a child object and pushes
 * them onto the widget through its geometry, graphics effect, palette and attributes. Placement
 * runs from setFrame through the overflow margins and the parent's layer to a whole-pixel
 * rectangle, and a changed left or top margin runs on to the layers of the child widgets. The
 * stored frame counts only while the widget still stands where that rectangle put it. The
 * appearance setters store their value first and then repaint or call an apply method, which works
 * from the stored fields.
 */
#include "platform/ui/Layer.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>
#include <utility>

namespace platform {

namespace {
// The comparison is a strict less-than, so a view at exactly 0.01 still takes touches.
constexpr double touchableAlpha = 0.01;

// Rounding the edges, not the size, keeps neighbouring views flush; a view thinner than a
// pixel (a hairline of half a point) keeps the one pixel its middle lies in, so a line laid
// along the inside of its parent's edge stays inside it.
QRect pixelRect(const QRectF &frame)
{
    // A view from 10.4 with length 20.3 covers pixels 10 to 31, and a neighbour starting at 30.7
    // begins at 31, without gap or overlap. A hairline from 99.5 with length 0.5 has its middle at
    // 99.75 and keeps pixel 99, where rounding its start would give 100, outside a parent 100
    // wide.
    const auto span = [](double start, double length) {
        if (length > 0 && length < 1)
            return std::pair(static_cast<int>(std::floor(start + length / 2)), 1);
        const int first = static_cast<int>(std::lround(start));
        const int end = static_cast<int>(std::lround(start + length));
        // A zero or negative length gives an empty span, so an empty frame never shows as a
        // one-pixel line.
        return std::pair(first, length > 0 ? qMax(1, end - first) : 0);
    };
    const auto [left, width] = span(frame.left(), frame.width());
    const auto [top, height] = span(frame.top(), frame.height());
    return QRect(left, top, width, height);
}

// Fill, border and clip share this outline so that their corners follow the same kind of curve; a
// radius of 0 gives a plain rectangle.
QPainterPath outline(const QRectF &bounds, double radius)
{
    QPainterPath path;
    path.addRoundedRect(bounds, radius, radius);
    return path;
}
} // namespace

Layer::Layer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    setObjectName(QStringLiteral("layer"));
}

Layer *Layer::of(QWidget *view)
{
    if (Layer *layer = existing(view))
        return layer;
    // The widget is the layer's QObject parent, so Qt deletes the layer along with it.
    return new Layer(view);
}

Layer *Layer::existing(const QWidget *view)
{
    // The search must stay with direct children: child widgets carry layers under the same name,
    // and a recursive search could return one of theirs.
    return view->findChild<Layer *>(QStringLiteral("layer"), Qt::FindDirectChildrenOnly);
}

QWidget *Layer::viewWithTag(QWidget *view, int tag)
{
    // The tag is read from the widget's property, so no layer is needed for the search. A widget
    // without the property counts as tag 0, so looking for 0 returns an untagged view itself
    // before its children are tried.
    const QVariant own = view->property("tag");
    if (own.isValid() ? own.toInt() == tag : tag == 0)
        return view;
    const QList<QWidget *> children = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (QWidget *found = viewWithTag(child, tag))
            return found;
    }
    return nullptr;
}

QRect Layer::widgetRect() const
{
    // Rounding comes last, so the fractions of frame, margins and origin don't round separately. A
    // frame at (10, 20) of 100 by 50 with margins of 4, in a parent whose left margin is 6, gives
    // (12, 16) and 108 by 58.
    return pixelRect(m_frame.marginsAdded(m_appliedOverflow).translated(m_placedAt));
}

QPointF Layer::originInParent() const
{
    const QWidget *parent = m_view ? m_view->parentWidget() : nullptr;
    const Layer *host = parent ? existing(parent) : nullptr;
    return host ? QPointF(host->m_appliedOverflow.left(), host->m_appliedOverflow.top()) : QPointF();
}

QRectF Layer::frame() const
{
    if (!m_view)
        return m_frame;
    // Someone may have moved the widget with Qt's own calls; the widget is then the truth.
    return placesWidget() ? m_frame : QRectF(m_view->geometry());
}

void Layer::setFrame(const QRectF &frame)
{
    // The old origin is kept because only a change of the left or top margin moves the children;
    // wider right or bottom margins leave them where they are.
    const QPointF origin(m_appliedOverflow.left(), m_appliedOverflow.top());
    m_frame = frame;
    m_appliedOverflow = m_overflow ? m_overflow(frame) : QMarginsF();
    m_placedAt = originInParent();
    if (!m_view)
        return;
    // widgetRect reads the frame, the margins and the parent's origin, so all three must be stored
    // before this call.
    m_view->setGeometry(widgetRect());
    if (origin == QPointF(m_appliedOverflow.left(), m_appliedOverflow.top()))
        return;
    // Each child layer keeps its frame and only shifts its widget; the walk goes deeper only where
    // that child's own left or top margin changes too.
    const QList<QWidget *> children = m_view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (Layer *layer = existing(child))
            layer->followParent();
    }
}

void Layer::followParent()
{
    // The check compares against the old origin, so a widget that was moved with Qt's own calls is
    // left where it is.
    if (placesWidget() && originInParent() != m_placedAt)
        setFrame(m_frame);
}

bool Layer::placesWidget() const
{
    // Whole-pixel rectangles are compared, so a frame at 10.4 still counts as placed with its
    // widget at 10, and frame() can return the exact fraction.
    return m_view && widgetRect() == m_view->geometry();
}

void Layer::setOverflow(Overflow overflow)
{
    m_overflow = std::move(overflow);
    refreshOverflow();
}

void Layer::refreshOverflow()
{
    // Setting the frame again would undo a placement made through Qt. Before the first setFrame
    // the stored frame is empty, so for a widget with a size the function is only kept until then.
    if (placesWidget())
        setFrame(m_frame);
}

QRectF Layer::bounds() const
{
    return QRectF(QPointF(0, 0), frame().size());
}

QRectF Layer::drawnBounds() const
{
    if (!m_view)
        return bounds();
    // With margins of 4, a widget of 108 by 58 gives (4, 4) and 100 by 50. A widget placed by
    // other means has no known margins and is covered whole.
    const QRectF covered(m_view->rect());
    return placesWidget() ? covered.marginsRemoved(m_appliedOverflow) : covered;
}

void Layer::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    applyBackground();
}

void Layer::setOpacity(double opacity)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    applyEffect();
    applyTouchThrough();
}

void Layer::animateOpacityTo(QAbstractAnimation *animation, double opacity)
{
    // Only the target is noted here; the caller runs the animation and m_opacity stays as it is.
    // The target holds until the animation object is destroyed, not merely stopped.
    m_opacityAnimation = animation;
    m_animatedToOpacity = qBound(0.0, opacity, 1.0);
    connect(animation, &QObject::destroyed, this, [this, animation] {
        // QPointer is already null when its object emits destroyed. If a newer animation has taken
        // over, the pointer is neither null nor the old one, so the older one's end changes
        // nothing.
        if (m_opacityAnimation.isNull() || m_opacityAnimation.data() == animation) {
            m_opacityAnimation = nullptr;
            applyTouchThrough();
        }
    });
    applyTouchThrough();
}

void Layer::setTag(int tag)
{
    m_tag = tag;
    if (m_view)
        m_view->setProperty("tag", tag);
}

void Layer::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    applyEffect();
}

void Layer::setShadowOffset(const QSizeF &offset)
{
    m_shadowOffset = offset;
    applyEffect();
}

void Layer::setShadowOpacity(double opacity)
{
    m_shadowOpacity = qBound(0.0, opacity, 1.0);
    applyEffect();
}

void Layer::setShadowRadius(double radius)
{
    m_shadowRadius = radius;
    applyEffect();
}

void Layer::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    if (m_view)
        m_view->update();
}

void Layer::setBorderWidth(double width)
{
    m_borderWidth = width;
    if (m_view)
        m_view->update();
}

void Layer::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    applyBackground();
}

void Layer::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    if (m_view)
        m_view->update();
}

void Layer::setUserInteractionEnabled(bool enabled)
{
    m_userInteractionEnabled = enabled;
    applyTouchThrough();
}

void Layer::setPaintedByView(bool painted)
{
    m_paintedByView = painted;
    applyBackground();
}

void Layer::paintBackground(QPainter &painter) const
{
    if (m_backgroundColor.alpha() == 0)
        return;
    painter.save();
    // Square corners are drawn without antialiasing, which keeps the edges sharp.
    painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundColor);
    painter.drawPath(outline(drawnBounds(), m_cornerRadius));
    painter.restore();
}

void Layer::paintBorder(QPainter &painter) const
{
    if (m_borderWidth <= 0 || m_borderColor.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    // The device draws the border inside the bounds.
    const double inset = m_borderWidth / 2;
    // A pen straddles its path, so the path moves in by half the width: with width 2 and radius 8
    // it runs 1 inside with radius 7, and the stroke's outer edge meets the bounds.
    painter.drawPath(outline(drawnBounds().adjusted(inset, inset, -inset, -inset), qMax(0.0, m_cornerRadius - inset)));
    painter.restore();
}

void Layer::clipContent(QPainter &painter) const
{
    // The clip stays on the painter after this returns, unlike the state changed by the two paint
    // methods, which they restore.
    if (m_masksToBounds && m_cornerRadius > 0)
        painter.setClipPath(outline(drawnBounds(), m_cornerRadius));
}

void Layer::applyEffect()
{
    if (!m_view)
        return;
    // A widget takes one effect: while it is faded the fade wins over the shadow.
    if (m_opacity < 1.0) {
        // A fade already in place is reused, so repeated opacity changes don't build a new effect
        // each time. Setting a new one makes Qt delete the effect that was there; a shadow is
        // rebuilt from the stored fields once the opacity is back at 1.
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_view->graphicsEffect());
        if (!fade) {
            fade = new QGraphicsOpacityEffect;
            m_view->setGraphicsEffect(fade);
        }
        fade->setOpacity(m_opacity);
        return;
    }
    if (m_shadowOpacity > 0) {
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(m_view->graphicsEffect());
        if (!shadow) {
            shadow = new QGraphicsDropShadowEffect;
            m_view->setGraphicsEffect(shadow);
        }
        QColor color = m_shadowColor;
        // The two alphas multiply: a colour at 0.5 with shadow opacity 0.4 is cast at 0.2.
        color.setAlphaF(static_cast<float>(m_shadowColor.alphaF() * m_shadowOpacity));
        shadow->setColor(color);
        shadow->setOffset(m_shadowOffset.width(), m_shadowOffset.height());
        shadow->setBlurRadius(m_shadowRadius * 2);
        return;
    }
    // Only the layer's own effects go; another effect (a transform) stays.
    if (qobject_cast<QGraphicsOpacityEffect *>(m_view->graphicsEffect()) || qobject_cast<QGraphicsDropShadowEffect *>(m_view->graphicsEffect()))
        m_view->setGraphicsEffect(nullptr);
}

void Layer::applyBackground()
{
    if (!m_view)
        return;
    // Such a view reads the colour when it paints, so a repaint is enough and the palette is left
    // alone.
    if (m_paintedByView) {
        m_view->update();
        return;
    }
    m_view->setAutoFillBackground(m_backgroundColor.alpha() > 0);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, m_backgroundColor);
    m_view->setPalette(palette);
}

void Layer::applyTouchThrough()
{
    if (!m_view)
        return;
    const double touchedAlpha = m_opacityAnimation ? m_animatedToOpacity : m_opacity;
    // Qt applies this attribute to the widget's children as well. A view fading in from 0 to 1
    // takes touches from the start, since the target decides.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents, !m_userInteractionEnabled || touchedAlpha < touchableAlpha);
}

} // namespace platform
