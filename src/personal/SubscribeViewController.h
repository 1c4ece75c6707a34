#pragma once

#include "personal/SubClassEntity.h"
#include "personal/SubListEntity.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <QList>

#include <functional>

class ScreenMakers;
class SubClassViewController;
class SubColumnViewController;
class TopView;

// An empty slot is a call the delegate does not answer.
struct SubscribeViewControllerDelegate
{
    std::function<void()> requsetMySublist;
};

// The subscription catalogue ("订阅资源"): the classes of SUBCLASS on the left, the columns of the
// chosen class on the right (every column when SUBCLASS is empty). It reads only the local
// tables; going back asks the delegate to fetch the user's list again.
class SubscribeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SubscribeViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    void setDelegate(SubscribeViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    TopView *navigationBar() const { return m_navigationBar; }
    SubClassViewController *subClassViewController() const { return m_subClassViewController; }
    SubColumnViewController *subColumnViewController() const { return m_subColumnViewController; }
    QList<SubClassEntity> subClassArray() const { return m_subClassArray; }
    QList<SubListEntity> subColumnArray() const { return m_subColumnArray; }

    // Shows the columns of the class at the row.
    void changeData(const platform::IndexPath &indexPath);
    void leftButtonAction();

protected:
    void viewDidLoad() override;

private:
    void setClassView();
    void setSubColumnView();

    const ScreenMakers &m_makers;
    SubscribeViewControllerDelegate m_delegate;
    TopView *m_navigationBar = nullptr;
    SubClassViewController *m_subClassViewController = nullptr;
    SubColumnViewController *m_subColumnViewController = nullptr;
    QList<SubClassEntity> m_subClassArray;
    QList<SubListEntity> m_subColumnArray;
};
