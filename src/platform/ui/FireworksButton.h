#pragma once

#include "platform/ui/Button.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

class QPainter;
class QVariantAnimation;

namespace platform {

// The animated praise button: a Button whose face can pop (grow past its size, shrink below it
// and settle) and which can burst copies of a particle picture out of its centre. The effects
// are painted on a sheet above the button in its superview, so that they reach past its
// bounds; the sheet takes no touches and goes when the effects end.
class FireworksButton : public Button
{
    Q_OBJECT
public:
    explicit FireworksButton(QWidget *parent = nullptr);
    explicit FireworksButton(const QRectF &frame, QWidget *parent = nullptr);
    ~FireworksButton() override;

    QPixmap particleImage() const { return m_particleImage; }
    void setParticleImage(const QPixmap &image) { m_particleImage = image; }
    // A particle's size as a share of the particle picture's, and how far each particle's share
    // may lie from it either way.
    double particleScale() const { return m_particleScale; }
    void setParticleScale(double scale) { m_particleScale = scale; }
    double particleScaleRange() const { return m_particleScaleRange; }
    void setParticleScaleRange(double range) { m_particleScaleRange = range; }

    // The face grows past the button, shrinks below it and settles over the duration.
    void popOutsideWithDuration(double seconds);
    // One burst of particles flying out of the centre and fading; nothing without a particle
    // picture.
    void animate();

    bool isPopping() const;
    bool isBursting() const;
    // The scale the face is drawn at now: 1 at rest.
    double popScale() const { return m_popScale; }
    // The sizes, in points, of the running burst's particles.
    QList<QSizeF> particleSizes() const;

    static constexpr int particlesPerBurst = 16;
    static constexpr double burstSeconds = 0.8;

protected:
    void paintContent(QPaintEvent *event) override;

private:
    struct Particle
    {
        QPointF direction; // unit length
        double distance;   // points flown by the end
        QSizeF size;
    };

    QVariantAnimation *makeAnimation(double seconds);
    void showSheet();
    void effectsChanged();
    void paintEffects(QPainter &painter, const QRectF &buttonFrame) const;
    QPixmap face();
    // How far particles fly from the centre, and how far the sheet reaches past the button.
    double reach() const;
    int sheetMargin() const;

    QPixmap m_particleImage;
    double m_particleScale = 1.0;
    double m_particleScaleRange = 0.0;

    QPointer<QVariantAnimation> m_pop;
    QPointer<QVariantAnimation> m_burst;
    double m_popScale = 1.0;
    double m_burstProgress = 0.0;
    QList<Particle> m_particles;
    QPixmap m_face; // the button as drawn at rest, while it pops
    QPointer<QWidget> m_sheet;
    bool m_paintingFace = false;
};

} // namespace platform
