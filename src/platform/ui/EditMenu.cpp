#include "platform/ui/EditMenu.h"

#include <QMenu>

namespace platform {

void EditMenu::popUp(QMenu *menu, const QWidget *field, QPoint globalAt)
{
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QWidget *window = field->window();
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QSize size = menu->sizeHint();
    const int x = qMax(inside.left(), qMin(globalAt.x(), inside.right() + 1 - size.width()));
    const int y = qMax(inside.top(), qMin(globalAt.y(), inside.bottom() + 1 - size.height()));
    menu->popup(QPoint(x, y));
}

} // namespace platform
