#pragma once

#include "columns/BaseInfoTableViewControllerDelegate.h"
#include "columns/InfoListLoader.h"
#include "columns/ItemRouter.h"
#include "columns/TitleEntity.h"
#include "scaffold/PagedList.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <optional>

class PagedTableBinding;
class ScreenMakers;

namespace platform {
class LoadMoreControl;
class RefreshControl;
class TableView;
}

// The article list of one column, laid inside its creator's view: the cached first page from
// TITLE at once, then the portal's reply merged and read back (InfoListLoader), or the pages of
// a list of other rows that a subclass brings; pull-down refreshes, the footer loads the rows
// after the last one, and every row is drawn in its list cell style.
class BaseInfoTableViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate
{
    Q_OBJECT
public:
    // Nothing loads before the view does. Without a list address the delegate drives refresh
    // and more when it answers them.
    BaseInfoTableViewController(const ScreenMakers &makers, const QRectF &frame, const QString &resourceId,
                                const QString &orderType,
                                const QString &pageSize, bool haveArtical, int articalStyle, const QString &articalUrl,
                                const std::optional<QString> &tableListUrl, const QString &tableStyle,
                                const BaseInfoTableViewControllerDelegate &delegate,
                                platform::NavigationController *navigation, QObject *parent = nullptr);

    platform::TableView *tableView() const { return m_tableView; }
    const QList<TitleEntity> &tableDataList() const { return m_list->rows(); }
    PagedList<TitleEntity> *loader() const { return m_list; }
    platform::RefreshControl *refreshControl() const { return m_refreshControl; }
    platform::LoadMoreControl *loadMoreControl() const { return m_loadMoreControl; }

    QString resourceId() const { return m_resourceId; }
    QString orderType() const { return m_orderType; }
    QString pageSize() const { return m_pageSize; }
    bool haveArtical() const { return m_haveArtical; }
    int articalStyle() const { return m_articalStyle; }
    QString articalUrl() const { return m_articalUrl; }
    std::optional<QString> tableListUrl() const { return m_tableListUrl; }
    QString tableStyle() const { return m_tableStyle; }
    platform::NavigationController *navigation() const { return m_navigation; }

    // The kind ("1" refresh, "2" more), anchor, pin order and stored flag of the last request.
    QString type() const { return m_list->type(); }
    QString maxId() const { return m_list->anchor().value(QStringLiteral("max_id")).toString(); }
    QString topId() const { return m_list->anchor().value(QStringLiteral("topid")).toString(); }
    QString flag() const { return m_list->stamp(); }

    // List kind: "2" carries the picture banner of bannerid as the table's header.
    QString commontype() const { return m_commontype; }
    void setCommontype(const QString &commontype) { m_commontype = commontype; }
    QString bannerid() const { return m_bannerid; }
    void setBannerid(const QString &bannerid) { m_bannerid = bannerid; }
    // The column's name, the title of web pages opened from the list.
    std::optional<QString> resourceName() const { return m_resourceName; }
    void setResourceName(const std::optional<QString> &resourceName) { m_resourceName = resourceName; }

    // The frame the list's view takes when it loads.
    QRectF tableViewFrame() const { return m_tableViewFrame; }
    void setFrame(const QRectF &frame) { m_tableViewFrame = frame; }

    virtual void requestInfoList(PagedListLoader::Kind kind);
    virtual void pullToRefresh();
    virtual void dragToGetMore();
    void getMoreDelegate() { dragToGetMore(); }

    void setDataList(const QList<TitleEntity> &list) { m_list->setRows(list); }

    // Opens the item at the index of the list.
    void didSelectRow(const QList<TitleEntity> &list, int index);
    // The banner's tap: an article opened from it marks no row read.
    void BannerPicTap(const QList<TitleEntity> &list, int index);
    // The article screen's report that the row's item was read: rows opened from the table
    // answer it, banners do not.
    void scanningInfoListViewControllerIsReadWithCurrentNum(int row);
    void scrollTableViewToCurrentCell(int row);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;


protected:
    // A list of other rows brings its own pages, which the screen takes; without them the screen
    // pages the column's articles.
    BaseInfoTableViewController(const ScreenMakers &makers, const QRectF &frame, const QString &resourceId,
                                const QString &orderType,
                                const QString &pageSize, bool haveArtical, int articalStyle, const QString &articalUrl,
                                const std::optional<QString> &tableListUrl, const QString &tableStyle,
                                const BaseInfoTableViewControllerDelegate &delegate,
                                platform::NavigationController *navigation, PagedList<TitleEntity> *pages, QObject *parent);

    void viewDidLoad() override;
    // Builds the list and starts loading it; a list of other rows sets up its own.
    virtual void initStart();
    // The view in the creation frame, the table with its controls: what every list sets up first.
    void buildTable();
    // Opens the item with the copy of the item router, the list told which row was read.
    void openItem(const ItemRouter::Copy &copy, const QList<TitleEntity> &list, int index);

private:
    const ScreenMakers &m_makers;
    QRectF m_tableViewFrame;
    QString m_resourceId;
    QString m_orderType;
    QString m_pageSize;
    bool m_haveArtical;
    int m_articalStyle;
    QString m_articalUrl;
    std::optional<QString> m_tableListUrl;
    QString m_tableStyle;
    BaseInfoTableViewControllerDelegate m_delegate;
    QPointer<platform::NavigationController> m_navigation;

    platform::TableView *m_tableView = nullptr;
    platform::RefreshControl *m_refreshControl = nullptr;
    platform::LoadMoreControl *m_loadMoreControl = nullptr;
    InfoListLoader *m_articles;
    PagedList<TitleEntity> *m_list;
    PagedTableBinding *m_binding = nullptr;

    QString m_commontype;
    QString m_bannerid;
    std::optional<QString> m_resourceName;
    // The next article screen reports its row read only when opened by a row tap.
};
