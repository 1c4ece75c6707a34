#pragma once

#include "scaffold/PagedListLoader.h"
#include "columns/TitleEntity.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

class ScreenMakers;
class MessageList;
class PagedTableBinding;
class TopView;

namespace platform {
class LoadMoreControl;
class RefreshControl;
class TableView;
}

// The message centre: the pushed messages kept in MESSAGE, newest first, in the article list's
// cell styles at fixed heights. It shows the cached first page, then refreshes; pull-down
// refreshes and the foot loads older messages. A tapped message opens like a list item, and an
// opened article marks its message read.
class MessageViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit MessageViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    const QList<TitleEntity> &meesageArray() const;
    // "1" refresh, "2" further page, and the anchor, of the request under way.
    QString type() const;
    QString time() const;
    QString pageSize() const;
    QString flag() const;
    // Never set: a message without a list style takes the rules for rows without one.
    QString tableStyle() const { return QString(); }
    platform::TableView *tableView() const { return m_tableView; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    platform::LoadMoreControl *loadMoreControl() const;
    TopView *navigationBar() const { return m_navigationBar; }
    // The empty-state view while it shows; null otherwise.
    platform::View *noFavoritesPic() const { return m_noFavoritesPic; }

    void leftButtonAction();
    void pullToRefresh();
    void dragToGetMore();
    // More with nothing shown refreshes.
    void requestInfoList(PagedListLoader::Kind kind);
    void showNoFavoriteContent();
    void hideNoFavoriteContent();
    // The message centre's copy of the item router.
    void didSelectRow(const QList<TitleEntity> &list, int index);
    // The article screen's report that the message at the index was read.
    void scanningInfoListViewControllerIsReadWithCurrentNum(int index);

    // The fixed height of a message's row.
    static double heightForRow(const TitleEntity &record, const QString &tableStyle);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void pageShown(PagedListLoader::Kind kind);
    void requestFailed();

    const ScreenMakers &m_makers;
    MessageList *m_list;
    TopView *m_navigationBar = nullptr;
    platform::TableView *m_tableView = nullptr;
    PagedTableBinding *m_binding = nullptr;
    platform::RefreshControl *m_refreshControl = nullptr;
    bool m_moreAsRefresh = false;
    QPointer<platform::View> m_noFavoritesPic;
};
