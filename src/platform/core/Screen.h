#pragma once

#include <QSize>

namespace platform {

// The device's main screen in points (one point is one logical pixel of the window).
class Screen
{
public:
    static constexpr int statusBarHeight = 20;
    // What the keyboard covers at the foot of the screen while a text view or field edits.
    static constexpr int keyboardHeight = 216;

    // The screen the device's frames were laid out for.
    static constexpr int narrowWidth = 320;

    static QSize size();
    static int width();
    static int height();
    // The points by which the screen is wider than the one the frames were laid out for; none on
    // a narrower one.
    static int extraWidth();
    static void setSize(const QSize &points);
    // "320x568" form; nothing changes when the text is not of that form.
    static bool setSizeFromText(const QString &text);
};

} // namespace platform
