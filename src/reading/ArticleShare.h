#pragma once

#include "platform/sdk/ShareContent.h"

class QWidget;

// The article pages' share: the social-sharing client's sheet over the page, titled "内容分享",
// with the six platforms in a fixed order. The outcome only reaches the log.
class ArticleShare
{
public:
    static void show(QWidget *container, const platform::ShareContent &content);
};
