#pragma once

#include "personal/MySubListEntity.h"
#include "personal/MySubscriptionTableController.h"
#include "personal/SubListEntity.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class ScreenMakers;
class SubscribeService;
class TopView;

namespace platform {
class Button;
class RefreshControl;
}

// An empty slot is a call the delegate does not answer: back then pops the screen.
struct MySubscribelistViewControllerDelegate
{
    std::function<void()> backToViewController;
};

// "我的订阅": the signed-in user's subscriptions, pinned first. It shows the cached list at once,
// then synchronises the classes, the catalogue and the user's list and redraws. A pull fetches
// the user's list again; the top bar's add button and "订阅更多" under the list open the
// catalogue, and coming back from it fetches the user's list again.
class MySubscribelistViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit MySubscribelistViewController(const ScreenMakers &makers, QObject *parent = nullptr);
    ~MySubscribelistViewController() override;

    void setDelegate(MySubscribelistViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    TopView *navigationBar() const { return m_navigationBar; }
    MySubscriptionTableController *mySublistTable() const { return m_mySublistTable; }
    platform::RefreshControl *refreshControl() const;
    SubscribeService *subscribeService() const { return m_subscribeService; }
    platform::Button *moreButton() const;
    QList<SubListEntity> mySublistData() const { return *m_mySublistData; }

    void leftButtonAction();
    void extraButtonAction();
    void pullToRefresh();
    // After the synchronisation: the list read again from MYSUBLIST and SUBLIST.
    void networkQueueIsDone();
    // Fetches the user's list again; the catalogue asks it when it closes.
    void requsetMySublist();
    // After a pin change.
    void placedAtTheTop();

protected:
    void viewDidLoad() override;

private:
    using Lookup = std::optional<SubListEntity> (*)(const std::optional<QString> &resourceId);
    // Rebuilds the rows from MYSUBLIST when it holds any; a subscription whose column the
    // catalogue lacks is left out.
    void redraw(Lookup lookup);

    const ScreenMakers &m_makers;
    MySubscribelistViewControllerDelegate m_delegate;
    TopView *m_navigationBar = nullptr;
    MySubscriptionTableController *m_mySublistTable = nullptr;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<platform::Button> m_moreButton;
    SubscribeService *m_subscribeService = nullptr;
    MySubscriptionTableController::Rows m_mySublistData;
};
