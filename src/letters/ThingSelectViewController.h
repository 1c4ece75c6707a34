#pragma once

#include "letters/ThingPages.h"
#include "letters/ThingTableViewController.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class TopView;

namespace platform {
class Button;
class LoadMoreControl;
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
    QString page() const { return m_pages.page(); }
    void setPage(const QString &page) { m_pages.setPage(page); }
    QString sysid() const { return m_pages.sysid(); }
    void setSysid(const QString &sysid) { m_pages.setSysid(sysid); }
    QString isMyThing() const { return m_pages.isMyThing(); }
    void setIsMyThing(const QString &isMyThing) { m_pages.setIsMyThing(isMyThing); }
    platform::SearchBar *localSearchBar() const { return m_localSearchBar; }
    platform::TableView *searchTable() const { return m_searchTable; }
    platform::Button *blackButton() const { return m_blackButton; }
    platform::LoadMoreControl *loadMore() const { return m_loadMore; }
    TopView *navigationBar() const { return m_navigationBar; }

    void dragToGetMore();
    // "REFRESH" searches from page "1"; "MORE" asks for the next page.
    void requestInfoList(const QString &kind);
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

    ThingSelectDelegate m_delegate;
    QString m_type;
    std::optional<QList<QVariantMap>> m_dataSoure;
    ThingPages m_pages{this};
    platform::SearchBar *m_localSearchBar = nullptr;
    platform::TableView *m_searchTable = nullptr;
    platform::Button *m_blackButton = nullptr;
    platform::LoadMoreControl *m_loadMore = nullptr;
    TopView *m_navigationBar = nullptr;
};
