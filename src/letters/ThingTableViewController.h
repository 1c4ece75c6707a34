#pragma once

#include "letters/ThingPages.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class TopView;

namespace platform {
class Label;
class LoadMoreControl;
class ProgressHud;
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
    QString page() const { return m_pages.page(); }
    QList<QVariantMap> dataArray() const { return m_dataArray; }
    QString sysid() const { return m_pages.sysid(); }
    void setSysid(const QString &sysid) { m_pages.setSysid(sysid); }
    QString isMyThing() const { return m_pages.isMyThing(); }
    void setIsMyThing(const QString &isMyThing) { m_pages.setIsMyThing(isMyThing); }
    platform::TableView *resourceTable() const { return m_resourceTable; }
    platform::Label *alertLabel() const { return m_alertLabel; }
    platform::ProgressHud *hud() const { return m_hud; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::LoadMoreControl *loadMore() const { return m_loadMore; }

    // The search's call: a new first page filtered by the text.
    void keyword(const QString &text);
    void searchBtnAction();
    void requestFirstData();
    void requestMoreData();
    void responceFirstData(const QVariantMap &summary);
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
    QString m_keyword;
    QString m_isMore;
    QList<QVariantMap> m_dataArray;
    ThingPages m_pages{this};
    platform::TableView *m_resourceTable = nullptr;
    QPointer<platform::Label> m_alertLabel;
    QPointer<platform::ProgressHud> m_hud;
    TopView *m_navigationBar = nullptr;
    platform::LoadMoreControl *m_loadMore = nullptr;
};
