#include "platform/ui/ViewAnimation.h"

#include "platform/ui/Layer.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {
const char *const runningProperty = "viewAnimation";

QAbstractAnimation *start(QWidget *view, QPropertyAnimation *animation, const ViewAnimation::Completion &completion)
{
    animation->setProperty(runningProperty, true);
    QPointer<QWidget> target(view);
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [target, completion] {
        if (completion)
            completion(!target.isNull());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

int milliseconds(double seconds)
{
    return qMax(0, static_cast<int>(std::lround(seconds * 1000)));
}
} // namespace

QAbstractAnimation *ViewAnimation::fade(QWidget *view, double toAlpha, double seconds, Completion completion)
{
    Layer *layer = Layer::of(view);
    auto *animation = new QPropertyAnimation(layer, "opacity", layer);
    animation->setStartValue(layer->opacity());
    animation->setEndValue(toAlpha);
    animation->setDuration(milliseconds(seconds));
    animation->setEasingCurve(defaultCurve());
    layer->animateOpacityTo(animation, toAlpha);
    return start(view, animation, completion);
}

QAbstractAnimation *ViewAnimation::move(QWidget *view, const QRectF &toFrame, double seconds, Completion completion)
{
    Layer *layer = Layer::of(view);
    auto *animation = new QPropertyAnimation(layer, "frame", layer);
    animation->setStartValue(layer->frame());
    animation->setEndValue(toFrame);
    animation->setDuration(milliseconds(seconds));
    animation->setEasingCurve(defaultCurve());
    return start(view, animation, completion);
}

QAbstractAnimation *ViewAnimation::fadeTransition(QWidget *view, double seconds, Completion completion)
{
    return fadeTransition(view, seconds, QEasingCurve::Linear, std::move(completion));
}

QAbstractAnimation *ViewAnimation::fadeTransition(QWidget *view, double seconds, const QEasingCurve &curve, Completion completion)
{
    // A picture of the old look lies over the view and fades away, uncovering the new one.
    auto *snapshot = new QLabel(view);
    snapshot->setPixmap(view->grab());
    snapshot->setGeometry(view->rect());
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    snapshot->show();
    snapshot->raise();
    Layer *layer = Layer::of(snapshot);
    auto *animation = new QPropertyAnimation(layer, "opacity", layer);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(milliseconds(seconds));
    animation->setEasingCurve(curve);
    QPointer<QLabel> picture(snapshot);
    return start(view, animation, [picture, completion](bool finished) {
        if (picture)
            picture->deleteLater();
        if (completion)
            completion(finished);
    });
}

void ViewAnimation::finishAll(QWidget *view)
{
    const QList<QPropertyAnimation *> animations = view->findChildren<QPropertyAnimation *>();
    for (QPropertyAnimation *animation : animations) {
        if (!animation->property(runningProperty).toBool())
            continue;
        // Reaching the end stops the animation and runs its completion.
        animation->setCurrentTime(animation->totalDuration());
    }
}

} // namespace platform
