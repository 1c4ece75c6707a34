#include "platform/ui/MenuRevealAnimator.h"

namespace platform {

MenuRevealAnimator::MenuRevealAnimator(Kind kind)
    : m_kind(kind)
{
}

MenuRevealAnimator MenuRevealAnimator::none()
{
    return MenuRevealAnimator(Kind::None);
}

MenuRevealAnimator MenuRevealAnimator::slide(double slideMovement)
{
    MenuRevealAnimator animator(Kind::Slide);
    animator.m_slideMovement = slideMovement;
    return animator;
}

MenuRevealAnimator MenuRevealAnimator::fade(double maximumFadeAlpha, const QColor &fadeColor)
{
    MenuRevealAnimator animator(Kind::Fade);
    animator.m_maximumFadeAlpha = maximumFadeAlpha;
    animator.m_fadeColor = fadeColor;
    return animator;
}

MenuRevealAnimator MenuRevealAnimator::slideAndFade(double maximumFadeAlpha, const QColor &fadeColor, double slideMovement)
{
    MenuRevealAnimator animator(Kind::SlideAndFade);
    animator.m_maximumFadeAlpha = maximumFadeAlpha;
    animator.m_fadeColor = fadeColor;
    animator.m_slideMovement = slideMovement;
    return animator;
}

MenuRevealAnimator MenuRevealAnimator::scale(double minimumScale)
{
    MenuRevealAnimator animator(Kind::Scale);
    animator.m_minimumScale = minimumScale;
    return animator;
}

MenuRevealAnimator MenuRevealAnimator::scaleAndFade(double maximumFadeAlpha, const QColor &fadeColor, double minimumScale)
{
    MenuRevealAnimator animator(Kind::ScaleAndFade);
    animator.m_maximumFadeAlpha = maximumFadeAlpha;
    animator.m_fadeColor = fadeColor;
    animator.m_minimumScale = minimumScale;
    return animator;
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
