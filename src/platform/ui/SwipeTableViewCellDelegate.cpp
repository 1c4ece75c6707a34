#include "platform/ui/SwipeTableViewCellDelegate.h"

namespace platform {

void SwipeTableViewCellDelegate::contextMenuCellDidSelectDeleteOption(SwipeTableViewCell *)
{
}

} // namespace platform
