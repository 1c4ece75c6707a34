#pragma once

#include "scaffold/PagedListLoader.h"
#include "scaffold/PagedTableBinding.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QString>

#include <functional>

// The opener, asked to take the screen back. An empty slot is an opener that does not answer:
// the screen then pops itself.
struct SurveyListDelegate
{
    std::function<void()> backToViewController;
};

// What the solicitation and questionnaire lists share: a top bar, a banner row above one row per
// item of a paged list, pull-down refresh and an automatic load of the next page once the row
// of the last-but-one item shows in a full page. The list shows the table's cached page first,
// then refreshes. A failed request stops the refresh control, takes the load footer down and
// lets loading more start again.
class SurveyListScreen : public platform::ViewController,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate
{
    Q_OBJECT
public:
    SurveyListDelegate delegate() const { return m_delegate; }
    void setDelegate(const SurveyListDelegate &delegate) { m_delegate = delegate; }
    // A load of the next page is under way.
    bool isGettingmore() const { return m_binding && m_binding->isGettingMore(); }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }

    void leftButtonAction();
    void pullToRefresh();
    void dragToGetMore();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    SurveyListScreen(const QString &title, const QString &bannerImage, PagedListLoader *list, QObject *parent);

    void viewDidLoad() override;

    virtual int itemCount() const = 0;
    // The page size, and the least number of items for loading more.
    virtual int pageSize() const = 0;
    virtual bool readCachedPage() = 0;
    virtual platform::TableViewCell *cellForItem(platform::TableView *table, int item) = 0;
    virtual void didSelectItem(int item) = 0;

private:
    QString m_title;
    QString m_bannerImage;
    PagedListLoader *m_list;
    SurveyListDelegate m_delegate;
    PagedTableBinding *m_binding = nullptr;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::RefreshControl> m_refreshControl;
};
