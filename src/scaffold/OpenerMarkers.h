#pragma once

#include <QString>

// The markers an opener leaves on a screen (its isFrom) to say where it was opened from.
class OpenerMarkers
{
public:
    // Opened from the side-menu frame: home and user-menu buttons, side menus open by swiping.
    static inline const QString sideMenu = QStringLiteral("侧边栏推出");
    // Embedded in a channel tab, without a top bar of its own.
    static inline const QString noNavigation = QStringLiteral("NO_NAVIGATION");
    // An article of the micro-blog list: shown from its stored copy only.
    static inline const QString microBlog = QStringLiteral("微博");
    // The photo browser opened from an article page.
    static inline const QString photoBrowser = QStringLiteral("图片浏览器");
};
