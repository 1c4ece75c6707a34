#pragma once

#include "columns/BaseTopicNavigationBar.h"
#include "columns/TopicBaseDelegate.h"
#include "columns/TopicEntity.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScreenStatusBarStyle.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

// The special topics of one resource, from a list address on the lookup server: refreshed by
// pulling down, the next page asked for once the "more" row comes into view.
class TopicBase : public platform::ViewController, public platform::TableViewDataSource, public platform::TableViewDelegate
{
    Q_OBJECT
public:
    TopicBase(const QString &url, const QString &resid, const TopicBaseDelegate &delegate, qint32 pagesize,
              QObject *parent = nullptr);
    // For an opener that supplies the topics itself.
    TopicBase(const QString &resid, const TopicBaseDelegate &delegate, QObject *parent = nullptr);

    BaseTopicNavigationBar *navigationBar() const { return m_navigationBar; }
    QList<TopicEntity> dataList() const { return m_dataList; }
    TopicBaseDelegate delegate() const { return m_delegate; }
    void setDelegate(const TopicBaseDelegate &delegate) { m_delegate = delegate; }
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QString resid() const { return m_resid; }
    void setResid(const QString &resid) { m_resid = resid; }
    qint32 pagesize() const { return m_pagesize; }
    void setPagesize(qint32 pagesize) { m_pagesize = pagesize; }

    platform::TableView *tableView() const { return m_tableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    bool haveMore() const { return m_haveMore; }
    qint32 pageNum() const { return m_pageNum; }
    bool isLoading() const { return m_loading; }

    void setAllDataList(const QList<TopicEntity> &dataList, bool haveMore);
    void endRefreshing();
    void refreshDtaList();
    void requestDtaListMore();
    void requestInfoList();
    void actionBack();

    // The row of a topic by its show type: the cell's reuse identifier and the row's height.
    static QString cellIdentifierForShowType(const std::optional<QString> &showType);
    static double heightForShowType(const std::optional<QString> &showType);
    static const QString moreCellIdentifier;
    static constexpr double moreRowHeight = 44;

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool isMoreRow(int row) const;
    platform::TableViewCell *moreCell(platform::TableView *table);
    void takeTopics(const QList<TopicEntity> &topics);

    QPointer<BaseTopicNavigationBar> m_navigationBar;
    QList<TopicEntity> m_dataList;
    TopicBaseDelegate m_delegate;
    QString m_url;
    QString m_resid;
    qint32 m_pagesize = 0;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::RefreshControl> m_refreshControl;
    bool m_haveMore = true;
    qint32 m_pageNum = 0;
    bool m_loading = false;
    platform::ScreenStatusBarStyle m_statusBarStyle;
};
