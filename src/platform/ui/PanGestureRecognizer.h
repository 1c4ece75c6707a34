#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <QList>

namespace platform {

// A drag: begins once the finger has moved past the slop (and the should-begin question allows),
// then reports every move and the end with the translation and the velocity. Once it has begun
// the view under the finger no longer sees the touch.
class PanGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    explicit PanGestureRecognizer(QWidget *view);

    // Since the finger came down, in the view's points.
    QPointF translationInView(const QWidget *view = nullptr) const;
    void setTranslation(const QPointF &translation);
    // Points per second over the last moves.
    QPointF velocityInView(const QWidget *view = nullptr) const;

protected:
    void pressed(QWidget *target) override;
    bool moved() override;
    bool released() override;

private:
    struct Sample
    {
        QPointF point;
        qint64 milliseconds;
    };
    void sample();

    QPointF m_origin;
    QList<Sample> m_samples;
};

} // namespace platform
