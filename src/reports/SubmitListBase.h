#pragma once

#include "scaffold/PagedListLoader.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "reports/SubmitPagedList.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class SubmitVoicePlayer;

namespace platform {
class Button;
class LoadMoreControl;
}

// What the column's report list and one's own reports share: the table of report cells by the
// cell rule, pull-down refresh and the load-more footer over a paged list, voices played in
// place, videos full screen, and a tapped row's detail page.
class SubmitListBase : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate
{
    Q_OBJECT
public:
    QString resourceid() const { return m_resourceid; }
    void setResourceid(const QString &resourceid) { m_resourceid = resourceid; }
    QString pageSize() const { return m_pageSize; }
    QString max_id() const { return m_list->maxId(); }
    const QList<QVariantMap> &dataArray() const { return m_list->rows(); }
    SubmitPagedList *list() const { return m_list; }
    SubmitVoicePlayer *voicePlayer() const { return m_voicePlayer; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *submitTable() const { return m_submitTable; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    platform::LoadMoreControl *loadMoreControl() const { return m_loadMoreControl; }

    // "REFRESH" or "MORE".
    void requestAllList(const QString &kind);
    void pullToRefresh() { requestAllList(refresh); }
    void dragToGetMore() { requestAllList(more); }
    void voiceBtnClicked(platform::Button *button);
    void shiPinBtnClicked(platform::Button *button);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    static inline const QString refresh = QStringLiteral("REFRESH");
    static inline const QString more = QStringLiteral("MORE");

protected:
    explicit SubmitListBase(SubmitPagedList::Request request, QObject *parent);

    // The top bar, the table of the given height under it, its controls, then the first page.
    void buildList(TopView *navigationBar, double tableHeight);
    // The request's own fields besides the page size.
    virtual QVariantMap ownFields() const = 0;
    virtual void pageReady(PagedListLoader::Kind kind, bool changed) = 0;
    virtual void requestFailed(PagedListLoader::Kind kind) = 0;
    void endRefreshing();
    void endGetMore();
    void viewDidDisappear(bool animated) override;

private:
    QString m_resourceid;
    QString m_pageSize;
    SubmitPagedList *m_list;
    SubmitVoicePlayer *m_voicePlayer;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_submitTable;
    QPointer<platform::RefreshControl> m_refreshControl;
    platform::LoadMoreControl *m_loadMoreControl = nullptr;
};
