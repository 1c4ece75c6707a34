#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>

// What a menu shows, entry by entry, and what the phone's edit menu shows.
namespace MenuEntries {

// Each entry as the menu draws it: its text, and a shortcut it shows after a tab.
inline QStringList shown(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QString text = action->text();
        if (!action->shortcut().isEmpty() && action->isShortcutVisibleInContextMenu())
            text += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
        entries << text;
    }
    return entries;
}

// The words alone, in the phone's order: no key names, no access keys.
inline QStringList phoneEditMenu()
{
    return {QStringLiteral("撤消"), QStringLiteral("重做"), QStringLiteral("剪切"), QStringLiteral("复制"),
            QStringLiteral("粘贴"), QStringLiteral("删除"), QStringLiteral("全选")};
}

} // namespace MenuEntries
