#pragma once

#include "lookups/LookupNavigationBar.h"
#include "scaffold/PagedListLoader.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>


class LookupPagedList;
class PagedTableBinding;

// A hotline category's organisations, eight at a time from /Interface/HMT/HMTList.jsp: pulled
// down it refreshes, at its last row it loads the next page, a row opens the organisation's
// detail, a swipe to the right goes back. A failed request ends the refresh and the load-more,
// so the list can ask again. A delegate that answers pullToRefresh or dragToGetMore takes that
// request over.
class TelephoneViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate
{
    Q_OBJECT
public:
    TelephoneViewController(const QString &itemUrl, const QString &itemId, const QString &itemName, const QString &HMTDetailUrl,
                            QObject *parent = nullptr);

    QString itemUrl() const { return m_itemUrl; }
    QString itemId() const { return m_itemId; }
    QString itemName() const { return m_itemName; }
    QString HMTDetailUrl() const { return m_HMTDetailUrl; }
    QString pageSize() const { return QStringLiteral("8"); }
    QString max_id() const;
    QList<QVariantMap> dataListArray() const;
    bool isGettingmore() const;
    platform::TableView *telephoneTableView() const { return m_telephoneTableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    void requestInfoList(PagedListLoader::Kind kind);
    void pullToRefresh();
    void dragToGetMore();
    void actionBack();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QString m_itemUrl;
    QString m_itemId;
    QString m_itemName;
    QString m_HMTDetailUrl;
    QPointer<LookupPagedList> m_list;
    QPointer<PagedTableBinding> m_binding;
    QPointer<platform::TableView> m_telephoneTableView;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<LookupNavigationBar> m_navigationBar;
    QPointer<platform::SwipeGestureRecognizer> m_rightGesture;
};
