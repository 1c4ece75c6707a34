#pragma once

#include "scaffold/PagedListLoader.h"
#include "scaffold/PagedTableBinding.h"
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
    // Between the table and the list, once the view has loaded.
    PagedTableBinding *binding() const { return m_binding; }
    SubmitVoicePlayer *voicePlayer() const { return m_voicePlayer; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *submitTable() const { return m_submitTable; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }

    // Asks for the page of the kind with the screen's fields.
    void requestAllList(PagedListLoader::Kind kind);
    void pullToRefresh() { m_binding->pullToRefresh(); }
    void dragToGetMore() { m_binding->dragToGetMore(); }
    void voiceBtnClicked(platform::Button *button);
    void shiPinBtnClicked(platform::Button *button);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    explicit SubmitListBase(SubmitPagedList::Request request, QObject *parent);

    // The top bar, the table of the given height under it, its controls, then the first page.
    void buildList(TopView *navigationBar, double tableHeight);
    // The request's own fields besides the page size.
    virtual QVariantMap ownFields() const = 0;
    void viewDidDisappear(bool animated) override;

private:
    QString m_resourceid;
    QString m_pageSize;
    SubmitPagedList *m_list;
    SubmitVoicePlayer *m_voicePlayer;
    PagedTableBinding *m_binding = nullptr;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_submitTable;
    QPointer<platform::RefreshControl> m_refreshControl;
};
