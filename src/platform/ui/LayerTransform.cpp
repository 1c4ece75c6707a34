/*
 * Paints a widget's picture through a matrix by installing itself as the widget's graphics effect.
 * A new matrix renews the bounding rectangle and asks for a redraw, which fetches the picture and
 * draws it about its centre. The key frame animation goes through the same setter at each step, so
 * a transform set by hand meanwhile lasts only until the next step.
 */
#include "platform/ui/LayerTransform.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace platform {

LayerTransform::LayerTransform(QWidget *view)
    : QGraphicsEffect(view)
{
}

LayerTransform *LayerTransform::of(QWidget *view)
{
    if (auto *existing = qobject_cast<LayerTransform *>(view->graphicsEffect()))
        return existing;
    auto *effect = new LayerTransform(view);
    // The view owns the effect from here on, and Qt deletes any other effect it had.
    view->setGraphicsEffect(effect);
    return effect;
}

void LayerTransform::setTransform(QWidget *view, const QTransform &transform)
{
    if (!transform.isIdentity()) {
        of(view)->setTransform(transform);
        return;
    }
    if (qobject_cast<LayerTransform *>(view->graphicsEffect()))
        view->setGraphicsEffect(nullptr);
}

QTransform LayerTransform::transformOf(const QWidget *view)
{
    const auto *effect = qobject_cast<const LayerTransform *>(view->graphicsEffect());
    return effect ? effect->transform() : QTransform();
}

void LayerTransform::setTransform(const QTransform &transform)
{
    if (m_transform == transform)
        return;
    m_transform = transform;
    updateBoundingRect();
    update();
}

void LayerTransform::setScale(double scale)
{
    setTransform(QTransform::fromScale(scale, scale));
}

QVariantAnimation *LayerTransform::rotateYKeyFrames(const QList<double> &angles, double seconds, int repeatCount)
{
    // Two running animations would both write the transform.
    if (m_rotation)
        m_rotation->stop();
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(int(std::lround(seconds * 1000)));
    animation->setLoopCount(qMax(1, repeatCount));
    const qsizetype last = angles.size() - 1;
    // Three angles land at steps 0, 0.5 and 1; a single angle goes to 0, which avoids dividing by
    // zero.
    for (qsizetype index = 0; index <= last; ++index)
        animation->setKeyValueAt(last > 0 ? double(index) / double(last) : 0.0, angles.at(index));
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_rotationY = value.toDouble();
        QTransform turned;
        turned.rotate(qRadiansToDegrees(m_rotationY), Qt::YAxis);
        setTransform(turned);
    });
    // Removed when it completes: the view shows upright again.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_rotationY = 0;
        setTransform(QTransform());
    });
    m_rotation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QTransform LayerTransform::aboutCentre(const QRectF &rect) const
{
    const QPointF centre = rect.center();
    // QTransform products apply from left to right. Scaling 100 by 50 by 2 takes the corner (0, 0)
    // to (-50, -25), then (-100, -50), then back to (-50, -25).
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * m_transform * QTransform::fromTranslate(centre.x(), centre.y());
}

QRectF LayerTransform::boundingRectFor(const QRectF &rect) const
{
    // This must use the same matrix as draw, or the enlarged picture would be cut off.
    return rect.united(aboutCentre(rect).mapRect(rect));
}

void LayerTransform::draw(QPainter *painter)
{
    if (m_transform.isIdentity()) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull())
        return;
    const QRectF source(offset, picture.deviceIndependentSize());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Combining keeps the painter's own transform, which already places the widget.
    painter->setWorldTransform(aboutCentre(source), true);
    painter->drawPixmap(offset, picture);
    painter->restore();
}

} // namespace platform
