#pragma once

#include "letters/ThingList.h"
#include "letters/ThingTableViewController.h"
#include "scaffold/PagedListLoader.h"
#include "util/Failure.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class PagedTableBinding;
class TopView;

namespace platform {
class Button;
class SearchBar;
class TableView;
}

// The matter search: the matters whose titles hold the text in the search bar (all of them for
// a blank bar), 15 a page. A reply other than "result" "1" keeps the results shown and says
// "没有相关内容"; the results do not exist until the first search has answered.
class ThingSelectViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit ThingSelectViewController(QObject *parent = nullptr);

    ThingSelectDelegate delegate() const { return m_delegate; }
    void setDelegate(ThingSelectDelegate delegate) { m_delegate = std::move(delegate); }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    std::optional<QList<QVariantMap>> dataSoure() const { return m_dataSoure; }
    QString page() const { return m_list->page(); }
    void setPage(const QString &page) { m_list->setPage(page); }
    QString sysid() const { return m_list->sysid(); }
    void setSysid(const QString &sysid) { m_list->setSysid(sysid); }
    QString isMyThing() const { return m_list->isMyThing(); }
    void setIsMyThing(const QString &isMyThing) { m_list->setIsMyThing(isMyThing); }
    platform::SearchBar *localSearchBar() const { return m_localSearchBar; }
    platform::TableView *searchTable() const { return m_searchTable; }
    platform::Button *blackButton() const { return m_blackButton; }
    TopView *navigationBar() const { return m_navigationBar; }

    void dragToGetMore();
    // A refresh searches from page "1"; more asks for the next page.
    void requestInfoList(PagedListLoader::Kind kind);
    void searchBtnAction();
    void actionback();
    void hiddenBlackButton();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void endEditing();
    // A page came, or a reply that does not read stood in for one.
    void pageCame(PagedListLoader::Kind kind);
    void pageFailed(PagedListLoader::Kind kind, const Failure &failure);

    ThingSelectDelegate m_delegate;
    QString m_type;
    std::optional<QList<QVariantMap>> m_dataSoure;
    ThingList *m_list = new ThingList(this);
    PagedTableBinding *m_binding = nullptr;
    platform::SearchBar *m_localSearchBar = nullptr;
    platform::TableView *m_searchTable = nullptr;
    platform::Button *m_blackButton = nullptr;
    TopView *m_navigationBar = nullptr;
};
