#pragma once

#include "personal/MySubListDao.h"
#include "personal/SubListEntity.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class ScreenMakers;

namespace platform {
class TableView;
}

// The catalogue's right-hand pane: the subscribable columns of one class, each with the button
// that subscribes or cancels it for the signed-in user. A row shows what MYSUBLIST holds when
// it is drawn, so it changes only after the portal has answered "success". A tap on a row opens
// the column.
class SubColumnViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double paneX = 70;

    explicit SubColumnViewController(const ScreenMakers &makers, QObject *parent = nullptr);
    ~SubColumnViewController() override;

    QList<SubListEntity> dataArray() const { return m_dataArray; }
    void setDataArray(const QList<SubListEntity> &dataArray) { m_dataArray = dataArray; }
    platform::TableView *subColumnTable();

    // Subscribes the row's column when MYSUBLIST lacks it, cancels it otherwise; on "success"
    // the row is redrawn and "添加订阅" or "取消订阅" shows for 2 seconds. A failure says nothing.
    void changeSubButtonState(int row);
    // Opens the column at the row through the subscriptions' column router.
    void didSelectRow(const QList<SubListEntity> &rows, int indexOfPage);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void subscribed(const QString &resourceId, const QString &type);

    const ScreenMakers &m_makers;
    QList<SubListEntity> m_dataArray;
    QPointer<platform::TableView> m_subColumnTable;
    std::unique_ptr<MySubListDao> m_mySubListDao;
};
