#pragma once

#include "reading/BaseInfoArticalViewController.h"

// The micro-blog's reader page: the reader's page as it is. Nothing makes one.
class WeiboInfoArticalViewController : public BaseInfoArticalViewController
{
    Q_OBJECT

public:
    using BaseInfoArticalViewController::BaseInfoArticalViewController;
};
