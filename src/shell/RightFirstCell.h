#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>

class ShortcutBar;

// An empty slot is a call the delegate does not answer.
struct RightFirstCellDelegate
{
    std::function<void()> actionSearch;
    std::function<void()> actionSub;
    std::function<void()> actionMsg;
    std::function<void()> actionFav;
};

// A user-menu row of the four shortcuts the headers carry, each passed on to the delegate.
// The menu never makes one.
class RightFirstCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    RightFirstCell(platform::TableViewCell::Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    RightFirstCellDelegate delegate() const { return m_delegate; }
    void setDelegate(RightFirstCellDelegate delegate) { m_delegate = std::move(delegate); }
    ShortcutBar *shortcutBar() const { return m_shortcutBar; }

    void actionSearch();
    void actionSub();
    void actionMsg();
    void actionFav();

private:
    RightFirstCellDelegate m_delegate;
    ShortcutBar *m_shortcutBar;
};
