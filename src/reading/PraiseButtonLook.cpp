/*
 * Sets up a praise button's particles, picks its picture and plays the praise animation.
 */
#include "reading/PraiseButtonLook.h"

#include "platform/ui/FireworksButton.h"
#include "platform/ui/Image.h"

void PraiseButtonLook::setUp(platform::FireworksButton *button)
{
    button->setParticleImage(platform::Image::named(QStringLiteral("Sparkle")));
    button->setParticleScale(0.05);
    // Around the scale of 0.05 this gives particles from 0.03 to 0.07.
    button->setParticleScaleRange(0.02);
}

void PraiseButtonLook::showPraised(platform::FireworksButton *button, bool praised)
{
    button->setImageNamed(praised ? praisedImage : notPraisedImage);
}

void PraiseButtonLook::playPraise(platform::FireworksButton *button)
{
    button->popOutsideWithDuration(popSeconds);
    // Switches the picture here, so a caller need not call showPraised() after a praise.
    showPraised(button, true);
    button->animate();
}
