#pragma once

#include "columns/TitleEntity.h"

#include <QString>

class QWidget;
class ToolBarView;

// The article toolbar as the article screens make it, with their seven pictures, and its
// favourite button: "toolBar_collect.png" for an item COLLECTION does not hold,
// "toolBar_after_collect.png" for a kept one; a press keeps or takes out the item and says so
// ("添加收藏", "取消收藏"). Where a screen shows the comment button, it opens the item's comments.
class ArticleToolBar
{
public:
    static ToolBarView *make();
    static void showFavourite(ToolBarView *toolBar, const TitleEntity &record);
    // A write that failed changes nothing and says nothing.
    static void toggleFavourite(ToolBarView *toolBar, const TitleEntity &record, QWidget *messageView);
    // The comment button's screen: the item's comments (resource id, id, kind "1"), pushed on the
    // root navigation.
    static void openComments(const TitleEntity &record);

    static inline const QString collectPicture = QStringLiteral("toolBar_collect.png");
    static inline const QString collectedPicture = QStringLiteral("toolBar_after_collect.png");
};
