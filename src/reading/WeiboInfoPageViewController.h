#pragma once

#include "reading/BaseInfoPageViewController.h"

// The micro-blog's paged reader: the reader as it is. Nothing makes one.
class WeiboInfoPageViewController : public BaseInfoPageViewController
{
    Q_OBJECT

public:
    using BaseInfoPageViewController::BaseInfoPageViewController;
};
