#pragma once

#include "lookups/LookupNavigationBar.h"
#include "lookups/LookupPageReply.h"
#include "lookups/LookupService.h"
#include "scaffold/PagedListLoader.h"
#include "util/Failure.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class LookupPagedList;
class PagedTableBinding;

// An account history of the housing-fund lookup (fund transactions, loan repayments): the
// account's figures over a list of rows read eight at a time, the next page loaded when the
// last row shows. Until the first reply only the bar shows; a first reply that does not read
// builds the page all the same, with empty figures and no rows. A failed page takes the loading
// footer away so that the list asks again. A delegate that answers dragToGetMore takes over
// loading more.
class LookupHistoryViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate
{
    Q_OBJECT
public:
    struct Delegate
    {
        std::function<void()> dragToGetMore;
    };

    QString gjjzh() const { return m_gjjzh; }
    void setGjjzh(const QString &account) { m_gjjzh = account; }
    QString gjjinfoId() const { return m_gjjinfoId; }
    void setGjjinfoId(const QString &id) { m_gjjinfoId = id; }
    Delegate delegate() const { return m_delegate; }
    void setDelegate(const Delegate &delegate) { m_delegate = delegate; }

    QString pageSize() const { return QStringLiteral("8"); }
    // The paging anchor: the last row's "accumulationid".
    QString max_id() const;
    QVariantMap jsonDic() const;
    QList<QVariantMap> infoArray() const;
    bool isGettingmore() const;
    // The list, once the first reply has built the page.
    platform::TableView *storyTable() const { return m_pageBuilt ? m_storyTable : nullptr; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    void requestGJJZH(PagedListLoader::Kind kind = PagedListLoader::Kind::Refresh);
    void dragToGetMore();
    void actionBack();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    LookupHistoryViewController(const QString &title, QObject *parent);

    void viewDidLoad() override;

    // The history's address.
    virtual QString url() const = 0;
    // Posts a page's request to the history's service, owned by the owner given.
    virtual void request(QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success,
                         LookupService::Failed failed) = 0;
    // Lays out the figures of the first reply above the list; answers where the list starts.
    virtual double buildPage(const QVariantMap &reply) = 0;
    // A row's cell, filled.
    virtual platform::TableViewCell *cellForRow(platform::TableView *table, const QVariantMap &row) = 0;

    // The source line under the bar and the section line "   历史记录" at y.
    void addBands(const QString &from, double historyY);

private:
    void firstPageAnswered();
    void pageFailed(PagedListLoader::Kind kind, const Failure &failure);

    QString m_title;
    QString m_gjjzh;
    QString m_gjjinfoId;
    Delegate m_delegate;
    QPointer<LookupPagedList> m_list;
    QPointer<PagedTableBinding> m_binding;
    QPointer<platform::TableView> m_storyTable;
    QPointer<LookupNavigationBar> m_navigationBar;
    bool m_pageBuilt = false;
};
