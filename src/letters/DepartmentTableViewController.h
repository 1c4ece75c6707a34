#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QString>
#include <QVariantList>

class TopView;

namespace platform {
class TableView;
}

// The departments a letter can go to, from the hub's department reply; a tap opens the letter
// form for that department.
class DepartmentTableViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit DepartmentTableViewController(QObject *parent = nullptr);

    QVariantList dataList() const { return m_dataList; }
    void setDataList(const QVariantList &dataList) { m_dataList = dataList; }
    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TableView *table() const { return m_table; }

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    void actionback();

protected:
    void viewDidLoad() override;

private:
    QVariantList m_dataList;
    QString m_sysid;
    TopView *m_navigationBar = nullptr;
    platform::TableView *m_table = nullptr;
};
