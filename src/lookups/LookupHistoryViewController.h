#pragma once

#include "lookups/LookupNavigationBar.h"
#include "lookups/LookupService.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class LookupListPaging;
class LookupPagedList;

// An account history of the housing-fund lookup (fund transactions, loan repayments): the
// account's figures over a list of rows read eight at a time, the next page loaded when the
// last row shows. Until the first reply only the bar shows; a failed page takes the loading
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
    platform::TableView *storyTable() const { return m_storyTable; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    // Nothing for the first page, "MORE" for the next.
    void requestGJJZH(const QString &mode = {});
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
    virtual void request(const QVariantMap &params, LookupService::Success success, LookupService::Failed failed) = 0;
    // Lays out the figures of the first reply above the list; answers where the list starts.
    virtual double buildPage(const QVariantMap &reply) = 0;
    // A row's cell, filled.
    virtual platform::TableViewCell *cellForRow(platform::TableView *table, const QVariantMap &row) = 0;

    // The source line under the bar and the section line "   历史记录" at y.
    void addBands(const QString &from, double historyY);

private:
    void firstPageAnswered();

    QString m_title;
    QString m_gjjzh;
    QString m_gjjinfoId;
    Delegate m_delegate;
    QPointer<LookupPagedList> m_list;
    QPointer<LookupListPaging> m_paging;
    QPointer<platform::TableView> m_storyTable;
    QPointer<LookupNavigationBar> m_navigationBar;
    bool m_pageBuilt = false;
};
