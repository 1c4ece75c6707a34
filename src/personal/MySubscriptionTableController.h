#pragma once

#include "personal/MySubListDao.h"
#include "personal/SubListEntity.h"
#include "platform/ui/SwipeTableViewCell.h"
#include "platform/ui/SwipeTableViewController.h"

#include <QList>

#include <functional>
#include <memory>

// An empty slot is a call the delegate does not answer.
struct MySubscriptionTableControllerDelegate
{
    std::function<void()> placedAtTheTop;
};

class ScreenMakers;

// The list of the user's subscriptions: swipe rows whose more button pins or unpins the
// column on the device and whose delete button cancels it on the portal, removing the row once
// the portal has answered "success". A tap opens the column. The rows are shared with the
// screen that owns the list.
class MySubscriptionTableController : public platform::SwipeTableViewController
{
    Q_OBJECT
public:
    using Rows = std::shared_ptr<QList<SubListEntity>>;

    explicit MySubscriptionTableController(const ScreenMakers &makers, QObject *parent = nullptr);
    ~MySubscriptionTableController() override;

    void setDelegate(MySubscriptionTableControllerDelegate delegate) { m_delegate = std::move(delegate); }
    Rows dataArray() const { return m_dataArray; }
    void setDataArray(Rows dataArray) { m_dataArray = std::move(dataArray); }

    // Opens the column at the row through the subscriptions' column router.
    void didSelectRow(const QList<SubListEntity> &rows, int indexOfPage);

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    // Pins an unpinned column above every other, unpins a pinned one.
    void contextMenuCellDidSelectMoreOption(platform::SwipeTableViewCell *cell) override;
    void contextMenuCellDidSelectDeleteOption(platform::SwipeTableViewCell *cell) override;

protected:
    void viewDidLoad() override;

private:
    const SubListEntity *recordOf(platform::SwipeTableViewCell *cell);
    void unsubscribed(const QString &resourceId);

    const ScreenMakers &m_makers;
    std::unique_ptr<MySubListDao> m_mySubListDao;
    Rows m_dataArray;
    MySubscriptionTableControllerDelegate m_delegate;
};
