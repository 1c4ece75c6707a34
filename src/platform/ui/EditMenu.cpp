#include "platform/ui/EditMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QRegularExpression>

namespace platform {

namespace {
struct Entry
{
    EditMenu::Item item;
    // A native field's words, from the platform's translations of them.
    const char *words;
    bool separatorAfter;
};

constexpr Entry entries[] = {
    {EditMenu::Item::Undo, QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), false},
    {EditMenu::Item::Redo, QT_TRANSLATE_NOOP("QLineEdit", "&Redo"), true},
    {EditMenu::Item::Cut, QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), false},
    {EditMenu::Item::Copy, QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), false},
    {EditMenu::Item::Paste, QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), false},
    {EditMenu::Item::Delete, QT_TRANSLATE_NOOP("QLineEdit", "Delete"), true},
    {EditMenu::Item::SelectAll, QT_TRANSLATE_NOOP("QLineEdit", "Select All"), false},
};

// The words of a desktop menu's entry without what a phone has no use for: the keys' shortcut
// after the tab, and the access key, marked "&" in the words or written "(&U)" after them.
QString wordsAlone(const QString &text)
{
    static const QRegularExpression accessKeyAfter(QStringLiteral("\\s*\\(&[^)]\\)"));
    QString words = text.section(u'\t', 0, 0).remove(accessKeyAfter);
    words.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    words.remove(u'&');
    words.replace(u'\x01', u'&');
    return words.trimmed();
}
} // namespace

QMenu *EditMenu::forEditableText(QWidget *field, const QList<Item> &enabled, std::function<void(Item item)> chosen)
{
    auto *menu = new QMenu(field);
    for (const Entry &entry : entries) {
        QAction *action = menu->addAction(QCoreApplication::translate("QLineEdit", entry.words));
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
    // A phone's menu shows the words alone; the keys still work on the field itself.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // "&&" stands for one ampersand in an entry's text.
        action->setText(wordsAlone(action->text()).replace(u'&', QStringLiteral("&&")));
        action->setShortcutVisibleInContextMenu(false);
    }
    const QWidget *window = field->window();
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QSize size = menu->sizeHint();
    const int x = qMax(inside.left(), qMin(globalAt.x(), inside.right() + 1 - size.width()));
    const int y = qMax(inside.top(), qMin(globalAt.y(), inside.bottom() + 1 - size.height()));
    menu->popup(QPoint(x, y));
}

} // namespace platform
