#pragma once

#include "columns/BaseInfoTableViewController.h"

// The posts of a micro-blog column: the article list with the micro-blog service behind it. A
// refresh or more asks the portal in the column's layout ("1" by page number, "2" by the last
// post's time and id), then reads its page of the column's posts back from TITLE, newest first.
// A tapped post opens its offline copy with only the back button.
class WeiboInfoTableViewController : public BaseInfoTableViewController
{
    Q_OBJECT
public:
    WeiboInfoTableViewController(const QRectF &frame, const QString &resourceId, const QString &orderType,
                                 const QString &pageSize, bool haveArtical, int articalStyle, const QString &articalUrl,
                                 const QString &tableListUrl, const QString &tableStyle,
                                 const BaseInfoTableViewControllerDelegate &delegate, platform::NavigationController *navigation,
                                 QObject *parent = nullptr);

    QString weiboTpye() const { return m_weiboTpye; }
    void setWeiboTpye(const QString &weiboTpye) { m_weiboTpye = weiboTpye; }
    QString nowpage() const { return m_nowpage; }
    QString pageflag() const { return m_pageflag; }
    QString pagetime() const { return m_pagetime; }
    QString lastid() const { return m_lastid; }

    void pullToRefresh() override;
    void dragToGetMore() override;
    // The next page, and the time and id of the last row shown.
    void configHttpPara();

    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    // The row of a post: its words' height, and 100 more for its picture.
    static float heightForPost(const TitleEntity &record);

protected:
    void initStart() override;

private:
    // The page of the column's posts that nowpage names.
    QList<TitleEntity> readPage() const;
    // The request of the layout; false for a type without one.
    bool request(const QVariantMap &fields, std::function<void()> answered);

    QString m_weiboTpye;
    QString m_nowpage;
    QString m_pageflag;
    QString m_pagetime;
    QString m_lastid;
};
