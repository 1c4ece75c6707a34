#include "platform/ui/EditMenu.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace platform {

namespace {
struct Entry
{
    EditMenu::Item item;
    // A native field's words, from the platform's translations of them.
    const char *words;
    QKeySequence::StandardKey keys;
    bool separatorAfter;
};

constexpr Entry entries[] = {
    {EditMenu::Item::Undo, QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), QKeySequence::Undo, false},
    {EditMenu::Item::Redo, QT_TRANSLATE_NOOP("QLineEdit", "&Redo"), QKeySequence::Redo, true},
    {EditMenu::Item::Cut, QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), QKeySequence::Cut, false},
    {EditMenu::Item::Copy, QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), QKeySequence::Copy, false},
    {EditMenu::Item::Paste, QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), QKeySequence::Paste, false},
    {EditMenu::Item::Delete, QT_TRANSLATE_NOOP("QLineEdit", "Delete"), QKeySequence::UnknownKey, true},
    {EditMenu::Item::SelectAll, QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll, false},
};
} // namespace

QMenu *EditMenu::forEditableText(QWidget *field, const QList<Item> &enabled, std::function<void(Item item)> chosen)
{
    auto *menu = new QMenu(field);
    for (const Entry &entry : entries) {
        QString text = QCoreApplication::translate("QLineEdit", entry.words);
        if (entry.keys != QKeySequence::UnknownKey && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
            text += u'\t' + QKeySequence(entry.keys).toString(QKeySequence::NativeText);
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled.contains(entry.item));
        QObject::connect(action, &QAction::triggered, menu, [chosen, item = entry.item] { chosen(item); });
        if (entry.separatorAfter)
            menu->addSeparator();
    }
    return menu;
}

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
