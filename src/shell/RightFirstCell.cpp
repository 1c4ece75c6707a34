/*
 * Forwards taps on a shortcut bar to a delegate: each button is connected to the action method of
 * the same name, which calls the matching slot. The slot is looked up at the moment of the tap, so
 * the delegate may be set or replaced at any time after construction.
 */
#include "shell/RightFirstCell.h"

#include "personal/ShortcutBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace {
// Calling an empty std::function throws std::bad_function_call, so unset slots are skipped here.
void callIfAnswered(const std::function<void()> &slot)
{
    if (slot)
        slot();
}
} // namespace

RightFirstCell::RightFirstCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
    , m_shortcutBar(new ShortcutBar(0, contentView()))
{
    using Shortcut = ShortcutBar::Shortcut;
    connect(m_shortcutBar->button(Shortcut::Search), &platform::Button::touchUpInside, this, &RightFirstCell::actionSearch);
    connect(m_shortcutBar->button(Shortcut::Sub), &platform::Button::touchUpInside, this, &RightFirstCell::actionSub);
    connect(m_shortcutBar->button(Shortcut::Msg), &platform::Button::touchUpInside, this, &RightFirstCell::actionMsg);
    connect(m_shortcutBar->button(Shortcut::Fav), &platform::Button::touchUpInside, this, &RightFirstCell::actionFav);
}

void RightFirstCell::actionSearch()
{
    callIfAnswered(m_delegate.actionSearch);
}

void RightFirstCell::actionSub()
{
    callIfAnswered(m_delegate.actionSub);
}

void RightFirstCell::actionMsg()
{
    callIfAnswered(m_delegate.actionMsg);
}

void RightFirstCell::actionFav()
{
    callIfAnswered(m_delegate.actionFav);
}
