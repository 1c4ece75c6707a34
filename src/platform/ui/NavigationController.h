#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>

class QAbstractAnimation;

namespace platform {

// A stack of screens, the top one on screen. Pushes slide in from the right and pops slide
// out to the right; appear and disappear calls come in the device's order. There is no bar:
// the screens lay their own top bars.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    // The top screen, or the screen it presents.
    ViewController *visibleViewController() const;

    virtual void pushViewController(ViewController *controller, bool animated);
    // The popped screen (released later unless taken over), or null at the root.
    ViewController *popViewController(bool animated);
    // What a pop asked for at the root does. An opener that made this stack the root of a place
    // of its own (a catalogue handing its sample over) takes the person back through it; without
    // one a pop at the root does nothing, as on the device.
    void setBackFromRoot(std::function<void()> back) { m_backFromRoot = std::move(back); }
    QList<ViewController *> popToRootViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    void setViewControllers(const QList<ViewController *> &controllers, bool animated);

    bool isNavigationBarHidden() const { return true; }

    static constexpr double transitionSeconds = 0.35;

signals:
    void stackChanged();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Where the stack's views lie; the side menu puts them in its centre.
    virtual QWidget *stackContainer();

private:
    enum class Direction { Forward, Backward };
    void transition(ViewController *from, ViewController *to, Direction direction, bool animated,
                    const QList<ViewController *> &leaving);
    void adopt(ViewController *controller);
    void place(ViewController *controller);
    void finishRunningTransition();

    QList<QPointer<ViewController>> m_stack;
    QList<QPointer<QAbstractAnimation>> m_running;
    QPointer<ViewController> m_appearingChild;
    std::function<void()> m_backFromRoot;
};

} // namespace platform
