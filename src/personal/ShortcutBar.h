#pragma once

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The user menu's four shortcuts, search, subscriptions, messages and favourites, in equal
// columns parted by thin lines, each an icon over its caption, on a light grey strip between
// two hairlines; as wide as the screen and a quarter of that high.
class ShortcutBar : public platform::View
{
    Q_OBJECT
public:
    enum class Shortcut { Search, Sub, Msg, Fav };

    // Its top edge at the height given, in the parent's points.
    ShortcutBar(double top, QWidget *parent);

    platform::Button *button(Shortcut shortcut) const { return m_buttons[int(shortcut)]; }

private:
    platform::Button *m_buttons[4] = {};
};
