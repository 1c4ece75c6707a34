#pragma once

namespace platform {

class SwipeTableViewCell;

// What a swipe cell tells the table controller that owns its row, and the one thing it asks.
// The delete choice is optional: a delegate that takes it says so.
class SwipeTableViewCellDelegate
{
public:
    virtual ~SwipeTableViewCellDelegate() = default;

    virtual void contextMenuCellDidSelectMoreOption(SwipeTableViewCell *cell) = 0;
    virtual void contextMenuDidHideInCell(SwipeTableViewCell *cell) = 0;
    virtual void contextMenuDidShowInCell(SwipeTableViewCell *cell) = 0;
    virtual void contextMenuWillHideInCell(SwipeTableViewCell *cell) = 0;
    virtual void contextMenuWillShowInCell(SwipeTableViewCell *cell) = 0;
    virtual bool shouldShowMenuOptionsViewInCell(SwipeTableViewCell *cell) = 0;

    virtual bool answersContextMenuCellDidSelectDeleteOption() const { return false; }
    virtual void contextMenuCellDidSelectDeleteOption(SwipeTableViewCell *cell);
};

} // namespace platform
