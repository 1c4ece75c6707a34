#pragma once

#include <QList>
#include <QPoint>

#include <functional>

class QMenu;
class QWidget;

namespace platform {

// The edit menu that a held finger (the right button) opens on a text field or box: the
// platform's own, in the device's language, and laid inside the phone's window, as the device
// keeps its menu on its screen.
class EditMenu
{
public:
    enum class Item { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

    // The menu of a field that takes typing, in the words and order of a native field's; the
    // items given are enabled, and chosen is told the one picked. The field owns the menu.
    static QMenu *forEditableText(QWidget *field, const QList<Item> &enabled, std::function<void(Item item)> chosen);

    // Shows the menu with its corner at the point, or moved as little as keeps it inside the
    // field's window; the menu deletes itself once closed. A text that is only read may offer
    // none (a null menu), and shows none.
    static void popUp(QMenu *menu, const QWidget *field, QPoint globalAt);
};

} // namespace platform
