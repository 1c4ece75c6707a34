#pragma once

#include "scaffold/PagedListLoader.h"
#include "util/Failure.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {
class IndexedScrollView;
class LoadMoreControl;
class RefreshControl;
} // namespace platform

// What every list screen does between its table and its paged list, written once. A pull on the
// refresh control asks for the first page; more comes either from the drag-up footer or, in the
// last-row rhythm, when the table asks for its last row's cell while the list holds a page size
// of rows or more ("加载中..." under the table, the request at the next turn of the main loop).
// One more is in flight at a time. A page ends the controls and reloads the table; a failure
// ends them too, reloads the table when a refresh's rows took the cache's page all the same, then hands
// the failure to the screen, which chooses its message.
class PagedTableBinding : public QObject
{
    Q_OBJECT
public:
    using Kind = PagedListLoader::Kind;
    // Makes the last-row footer for a table of the width.
    using Footer = std::function<QWidget *(double width)>;

    // The binding lives as long as its owner, the screen. The table may be a collection view,
    // which has no room for the last-row footer.
    PagedTableBinding(PagedListLoader *list, platform::IndexedScrollView *table, QObject *owner);

    // Adds the control to the table; its pull runs the refresh action.
    void setRefreshControl(platform::RefreshControl *control);
    // Adds the drag-up footer under the table; its drag runs the more action.
    void addLoadMoreControl();
    // Turns on the last-row rhythm; without a footer, the loading footer.
    void loadMoreAtLastRow(int pageSize, Footer footer = {});
    // From the screen's cell request, with the row's index in the list.
    void cellRequested(int listRow);

    // What a pull and a drag ask for: by default the list's refresh and more.
    void setRefreshAction(std::function<void()> action) { m_refreshAction = std::move(action); }
    void setMoreAction(std::function<void()> action) { m_moreAction = std::move(action); }
    void pullToRefresh();
    void dragToGetMore();

    // Once the binding has ended the controls and reloaded the table.
    std::function<void(Kind kind, bool changed)> pageShown;
    // Once the binding has ended the controls, with why nothing new came.
    std::function<void(Kind kind, const Failure &failure)> failed;

    bool isGettingMore() const { return m_gettingMore; }
    // Ends whatever is showing that a request runs, for lists whose screens fetch some pages
    // themselves; changed reloads the table.
    void endRefreshing();
    void endGetMore(bool changed);

    // The spinner and "加载中..." the last-row rhythm shows by default, its text centred.
    static QWidget *loadingFooter(double width, Qt::Alignment alignment = Qt::AlignHCenter);

private:
    void shown(Kind kind, bool changed);
    void listFailed(Kind kind, const Failure &failure);
    qsizetype rowCount() const;
    void setFooter(QWidget *footer);

    QPointer<PagedListLoader> m_list;
    QPointer<platform::IndexedScrollView> m_table;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<platform::LoadMoreControl> m_loadMoreControl;
    std::function<void()> m_refreshAction;
    std::function<void()> m_moreAction;
    Footer m_footer;
    int m_pageSize = 0;
    bool m_gettingMore = false;
};
