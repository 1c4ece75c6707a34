#pragma once

namespace platform {

// The sharing client's numbers of the social platforms; callers keep and hand back plain ints.
enum ShareType : int {
    ShareTypeSinaWeibo = 1,
    ShareTypeTencentWeibo = 2,
    ShareTypeQQSpace = 6,
    ShareTypeSMS = 19,
    ShareTypeWeixiSession = 22,
    ShareTypeWeixiTimeline = 23,
    ShareTypeQQ = 24,
};

} // namespace platform
