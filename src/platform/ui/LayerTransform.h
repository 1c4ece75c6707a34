#pragma once

#include <QGraphicsEffect>
#include <QPointer>
#include <QTransform>

class QVariantAnimation;
class QWidget;

namespace platform {

// A view's layer transform: the view's picture is painted through the transform about the
// view's centre, as the device composes a transformed layer. Touches still go to the view's
// own frame, so a transformed view should take none or be at rest (identity) when touched.
class LayerTransform : public QGraphicsEffect
{
    Q_OBJECT
public:
    // The view's transform effect, made on first use.
    static LayerTransform *of(QWidget *view);
    // Sets the view's transform; an identity one takes the effect away, so that a view at rest
    // composes (and nests other effects) as a plain view does.
    static void setTransform(QWidget *view, const QTransform &transform);
    // The view's transform now: identity without the effect.
    static QTransform transformOf(const QWidget *view);

    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform &transform);
    // Scaled evenly about the centre.
    void setScale(double scale);
    double scale() const { return m_transform.m11(); }
    // Turns the view about its vertical axis by the angles (radians) at even time steps over the
    // duration, that many times; the view is upright again when it ends.
    QVariantAnimation *rotateYKeyFrames(const QList<double> &angles, double seconds, int repeatCount = 1);
    // The last angle rotateYKeyFrames applied, in radians.
    double rotationY() const { return m_rotationY; }

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;

private:
    explicit LayerTransform(QWidget *view);
    QTransform aboutCentre(const QRectF &rect) const;

    QTransform m_transform;
    double m_rotationY = 0;
    QPointer<QVariantAnimation> m_rotation;
};

} // namespace platform
