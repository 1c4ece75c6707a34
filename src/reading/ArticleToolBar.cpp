/*
 * Gives the article screens their toolbar and the actions behind two of its buttons. The favourite
 * picture follows what FavouriteToggle reports, not a flag kept here, so a screen calls
 * showFavourite() to bring a new bar in line with the record.
 */
#include "reading/ArticleToolBar.h"

#include "scaffold/RootNavigation.h"
#include "reading/ArticleCommentViewController.h"
#include "reading/FavouriteToggle.h"
#include "widgets/QVAlertView.h"
#include "widgets/ToolBarView.h"

#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

ToolBarView *ArticleToolBar::make()
{
    return new ToolBarView(QStringLiteral("toolBar_background.png"), QStringLiteral("toolBar_sback.png"),
                           QStringLiteral("toolBar_fontSet.png"), QStringLiteral("toolBar_comment.png"), collectPicture,
                           QStringLiteral("toolBar_intransit.png"), QStringLiteral("toolBar_original.png"));
}

void ArticleToolBar::showFavourite(ToolBarView *toolBar, const TitleEntity &record)
{
    toolBar->collectButton()->setImageNamed(FavouriteToggle::isSaved(record) ? collectedPicture : collectPicture);
}

void ArticleToolBar::toggleFavourite(ToolBarView *toolBar, const TitleEntity &record, QWidget *messageView)
{
    // Read before the toggle, since comparing the two states is how a failed write is noticed:
    // false then true announces "添加收藏", false then false shows no message and leaves the picture
    // as it was.
    const bool wasSaved = FavouriteToggle::isSaved(record);
    const bool saved = FavouriteToggle::toggle(record);
    toolBar->collectButton()->setImageNamed(saved ? collectedPicture : collectPicture);
    if (saved != wasSaved)
        QVAlertView().showInView(messageView, saved ? QStringLiteral("添加收藏") : QStringLiteral("取消收藏"));
}

void ArticleToolBar::openComments(const TitleEntity &record)
{
    auto *comments = new ArticleCommentViewController;
    // The ids and kind are set before the push because the comments screen needs them before its
    // view loads; missing ids go in as empty strings.
    comments->setResourceid(record.strInfoResourceId.value_or(QString()));
    comments->setTitleid(record.strInfoId.value_or(QString()));
    comments->setCtype(QStringLiteral("1"));
    RootNavigation::push(comments);
}
