#pragma once

#include "letters/ThingList.h"
#include "scaffold/PagedListLoader.h"
#include "util/Failure.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class PagedTableBinding;
class TopView;

namespace platform {
class TableView;
}

// The search screen's call back to the list; an empty slot is a call it does not answer.
struct ThingSelectDelegate
{
    std::function<void(const QString &text)> keyword;
};

// The matters, 15 a page, the public ones or the module user's own ("isMyThing" "1"): the first
// page when the screen loads, the next on each pull-up. An empty first page shows the reply's
// message; a tap opens the matter's page, the search button the matter search.
class ThingTableViewController : public platform::ViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit ThingTableViewController(QObject *parent = nullptr);

    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword; }
    QString isMore() const { return m_isMore; }
    QString page() const { return m_list->page(); }
    QList<QVariantMap> dataArray() const { return m_list->rows(); }
    QString sysid() const { return m_list->sysid(); }
    void setSysid(const QString &sysid) { m_list->setSysid(sysid); }
    QString isMyThing() const { return m_list->isMyThing(); }
    void setIsMyThing(const QString &isMyThing) { m_list->setIsMyThing(isMyThing); }
    platform::TableView *resourceTable() const { return m_resourceTable; }
    platform::Label *alertLabel() const { return m_alertLabel; }
    platform::ProgressHud *hud() const { return m_hud; }
    TopView *navigationBar() const { return m_navigationBar; }

    // The search's call: a new first page filtered by the text.
    void keyword(const QString &text);
    void searchBtnAction();
    void requestFirstData();
    void requestMoreData();
    // Shows the first page: its rows, or the reply's message when it has none.
    void responceFirstData();
    void actionback();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    static constexpr double rowHeight = 90;
    // Opens the matter of the row on the screen's stack; both matter screens do.
    static void openMatter(platform::ViewController &screen, const QVariantMap &row);
    static platform::TableViewCell *matterCell(platform::TableView *table, const QList<QVariantMap> &rows, int row);

protected:
    void viewDidLoad() override;

private:
    // A page came, or a reply that does not read stood in for one.
    void pageCame(PagedListLoader::Kind kind);
    void pageFailed(PagedListLoader::Kind kind, const Failure &failure);

    QString m_keyword;
    QString m_isMore;
    ThingList *m_list = new ThingList(this);
    PagedTableBinding *m_binding = nullptr;
    platform::TableView *m_resourceTable = nullptr;
    QPointer<platform::Label> m_alertLabel;
    QPointer<platform::ProgressHud> m_hud;
    TopView *m_navigationBar = nullptr;
};
