#pragma once

#include "columns/BaseInfoTableViewController.h"

class WeiboPostList;

// The posts of a micro-blog column (WeiboPostList) in the article list: stored posts show at once,
// then the first page is asked for; a column of no known layout asks nothing and ends its
// controls at once. A tapped post opens its offline copy with only the back button.
class WeiboInfoTableViewController : public BaseInfoTableViewController
{
    Q_OBJECT
public:
    WeiboInfoTableViewController(const ScreenMakers &makers, const QRectF &frame, const QString &resourceId,
                                 const QString &orderType,
                                 const QString &pageSize, bool haveArtical, int articalStyle, const QString &articalUrl,
                                 const QString &tableListUrl, const QString &tableStyle,
                                 const BaseInfoTableViewControllerDelegate &delegate, platform::NavigationController *navigation,
                                 QObject *parent = nullptr);

    QString weiboTpye() const;
    void setWeiboTpye(const QString &weiboTpye);
    // The page number the next request of layout "1" asks for.
    QString nowpage() const;

    void requestInfoList(PagedListLoader::Kind kind) override;

    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    // The row of a post: its words' height, and 100 more for its picture.
    static float heightForPost(const TitleEntity &record);

protected:
    void initStart() override;

private:
    WeiboPostList *m_posts;
};
