#pragma once

#include <QString>

namespace platform {
class FireworksButton;
}

// How the animated praise button looks and moves wherever a comment or an item is praised.
class PraiseButtonLook
{
public:
    static inline const QString praisedImage = QStringLiteral("Like-Blue");
    static inline const QString notPraisedImage = QStringLiteral("Like.png");
    static constexpr double popSeconds = 0.5;

    // The particle picture "Sparkle" at 0.05 of its size, give or take 0.02.
    static void setUp(platform::FireworksButton *button);
    static void showPraised(platform::FireworksButton *button, bool praised);
    // A praise went through: the pop, the praised picture and the burst.
    static void playPraise(platform::FireworksButton *button);
};
