#include "platform/ui/MenuRevealAnimator.h"

namespace platform {

MenuRevealAnimator::MenuRevealAnimator(Kind kind, double maximumFadeAlpha, const QColor &fadeColor,
                                       double slideMovement, double minimumScale)
    : m_kind(kind)
    , m_maximumFadeAlpha(maximumFadeAlpha)
    , m_fadeColor(fadeColor)
    , m_slideMovement(slideMovement)
    , m_minimumScale(minimumScale)
{
}

MenuRevealAnimator MenuRevealAnimator::none()
{
    return MenuRevealAnimator(Kind::None);
}

MenuRevealAnimator MenuRevealAnimator::slide(double slideMovement)
{
    return MenuRevealAnimator(Kind::Slide, defaultFadeAlpha, Qt::black, slideMovement);
}

MenuRevealAnimator MenuRevealAnimator::fade(double maximumFadeAlpha, const QColor &fadeColor)
{
    return MenuRevealAnimator(Kind::Fade, maximumFadeAlpha, fadeColor);
}

MenuRevealAnimator MenuRevealAnimator::slideAndFade(double maximumFadeAlpha, const QColor &fadeColor, double slideMovement)
{
    return MenuRevealAnimator(Kind::SlideAndFade, maximumFadeAlpha, fadeColor, slideMovement);
}

MenuRevealAnimator MenuRevealAnimator::scale(double minimumScale)
{
    return MenuRevealAnimator(Kind::Scale, defaultFadeAlpha, Qt::black, defaultSlideMovement, minimumScale);
}

MenuRevealAnimator MenuRevealAnimator::scaleAndFade(double maximumFadeAlpha, const QColor &fadeColor, double minimumScale)
{
    return MenuRevealAnimator(Kind::ScaleAndFade, maximumFadeAlpha, fadeColor, defaultSlideMovement, minimumScale);
}

double MenuRevealAnimator::offsetAt(double progress) const
{
    return slides() ? m_slideMovement * (1.0 - progress) : 0.0;
}

double MenuRevealAnimator::fadeAlphaAt(double progress) const
{
    return fades() ? m_maximumFadeAlpha * (1.0 - progress) : 0.0;
}

double MenuRevealAnimator::scaleAt(double progress) const
{
    return scales() ? m_minimumScale + (1.0 - m_minimumScale) * progress : 1.0;
}

} // namespace platform
