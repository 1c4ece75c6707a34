#pragma once

#include <QColor>

namespace platform {

// How a side menu shows itself while the centre slides away: it slides in from its edge, it
// comes out of a fading shade, it grows to full size, or a mix. The defaults are those the
// side menu uses when none is asked for.
class MenuRevealAnimator
{
public:
    enum class Kind { None, Slide, Fade, SlideAndFade, Scale, ScaleAndFade };

    static MenuRevealAnimator none();
    static MenuRevealAnimator slide(double slideMovement = defaultSlideMovement);
    static MenuRevealAnimator fade(double maximumFadeAlpha = defaultFadeAlpha, const QColor &fadeColor = Qt::black);
    static MenuRevealAnimator slideAndFade(double maximumFadeAlpha, const QColor &fadeColor, double slideMovement);
    static MenuRevealAnimator scale(double minimumScale = defaultMinimumScale);
    static MenuRevealAnimator scaleAndFade(double maximumFadeAlpha, const QColor &fadeColor, double minimumScale);

    Kind kind() const { return m_kind; }
    bool slides() const { return m_kind == Kind::Slide || m_kind == Kind::SlideAndFade; }
    bool fades() const { return m_kind == Kind::Fade || m_kind == Kind::SlideAndFade || m_kind == Kind::ScaleAndFade; }
    bool scales() const { return m_kind == Kind::Scale || m_kind == Kind::ScaleAndFade; }
    double maximumFadeAlpha() const { return m_maximumFadeAlpha; }
    QColor fadeColor() const { return m_fadeColor; }
    double slideMovement() const { return m_slideMovement; }
    double minimumScale() const { return m_minimumScale; }

    // At progress 0 (closed) to 1 (open): how far the menu lies from its place, its shade's
    // alpha and its scale.
    double offsetAt(double progress) const;
    double fadeAlphaAt(double progress) const;
    double scaleAt(double progress) const;

    static constexpr double defaultSlideMovement = 100;
    static constexpr double defaultFadeAlpha = 0.8;
    static constexpr double defaultMinimumScale = 0.9;

private:
    explicit MenuRevealAnimator(Kind kind, double maximumFadeAlpha = defaultFadeAlpha,
                                const QColor &fadeColor = Qt::black, double slideMovement = defaultSlideMovement,
                                double minimumScale = defaultMinimumScale);

    Kind m_kind;
    double m_maximumFadeAlpha;
    QColor m_fadeColor;
    double m_slideMovement;
    double m_minimumScale;
};

} // namespace platform
