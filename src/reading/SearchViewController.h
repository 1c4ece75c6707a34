#pragma once

#include "columns/TitleEntity.h"
#include "reading/SearchList.h"
#include "scaffold/PagedListLoader.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class ScreenMakers;
class PagedTableBinding;

namespace platform {
class LoadMoreControl;
}

// The back target of the global search; an empty slot is a call it does not answer.
struct SearchViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// The global search ("搜索") of the user menu: a search bar, and the portal's results page by
// page (SearchList) in the list cell styles, more by the drag-up footer; nothing is searched
// before the keyboard's search key. A tapped result opens by its information type. The channel's
// results screen shares all of it but the search bar (QWLMDSearchViewController).
class SearchViewController : public platform::ViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit SearchViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString resourceid() const { return m_resourceid; }
    void setResourceid(const QString &resourceid) { m_resourceid = resourceid; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    // The page the next request asks for.
    QString page() const { return m_searchList->page(); }
    QString num() const { return m_num; }
    QString tableStyle() const { return m_tableStyle; }
    const QList<TitleEntity> &dataSoure() const { return m_searchList->rows(); }
    SearchList *searchList() const { return m_searchList; }
    SearchViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const SearchViewControllerDelegate &delegate) { m_delegate = delegate; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::SearchBar *localSearchBar() const { return m_localSearchBar; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::LoadMoreControl *loadMoreControl() const;
    platform::Button *blackButton() const { return m_blackButton; }

    // A refresh searches the text from the first page; more asks for the page the counter names.
    void requestInfoList(PagedListLoader::Kind kind);
    void dragToGetMore();
    void hiddenBlackButton();
    void searchBarSearchButtonClicked();
    virtual void leftButtonAction();
    void didSelectRow(const QList<TitleEntity> &list, int index);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    // The row height of a result by its list style: a fixed height, grown to the article list's
    // height for the same cell where the title needs more.
    static double heightForListType(const TitleEntity &record);

    static inline const QString failedMessage = QStringLiteral("请求网络失败");
    static inline const QString noResultsMessage = QStringLiteral("没有相关内容");

protected:
    void viewDidLoad() override;
    // The title of the top bar.
    virtual QString titleText() const;
    // Builds what lies between the top bar and the results; answers the results' frame.
    virtual QRectF buildSearchArea();
    // The text searched for, and clearing it when it is blank.
    virtual QString searchText() const;
    virtual void clearSearchText();
    // Shown once for each group of a reply without items.
    virtual QString emptyGroupMessage() const;

private:
    void showMessage(const QString &text);

    const ScreenMakers &m_makers;
    QString m_resourceid;
    QString m_type;
    QString m_num = QStringLiteral("20");
    QString m_tableStyle;
    SearchList *m_searchList;
    PagedTableBinding *m_binding = nullptr;
    SearchViewControllerDelegate m_delegate;

    QPointer<TopView> m_navigationBar;
    QPointer<platform::SearchBar> m_localSearchBar;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::Button> m_blackButton;
};
