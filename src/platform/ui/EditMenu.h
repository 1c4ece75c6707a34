#pragma once

#include <QPoint>

class QMenu;
class QWidget;

namespace platform {

// The edit menu that a held finger (the right button) opens on a text field or box: the
// platform's own, in the device's language, and laid inside the phone's window, as the device
// keeps its menu on its screen.
class EditMenu
{
public:
    // Shows the menu with its corner at the point, or moved as little as keeps it inside the
    // field's window; the menu deletes itself once closed. A text that is only read may offer
    // none (a null menu), and shows none.
    static void popUp(QMenu *menu, const QWidget *field, QPoint globalAt);
};

} // namespace platform
