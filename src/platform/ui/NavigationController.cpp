#include "platform/ui/NavigationController.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SlideShield.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <QAbstractAnimation>

#include <memory>

namespace platform {

namespace {
constexpr double parallax = 1.0 / 3.0;
}

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(parent)
{
    if (rootViewController) {
        adopt(rootViewController);
        m_stack.append(rootViewController);
    }
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> controllers;
    for (const QPointer<ViewController> &controller : m_stack) {
        if (controller)
            controllers.append(controller);
    }
    return controllers;
}

ViewController *NavigationController::topViewController() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    return top ? top->frontmostPresentedViewController() : nullptr;
}

void NavigationController::loadView()
{
    auto *container = new View(QRectF(QPointF(), QSizeF(Screen::size())));
    container->setBackgroundColor(Qt::white);
    setView(container);
}

QWidget *NavigationController::stackContainer()
{
    return view();
}

void NavigationController::adopt(ViewController *controller)
{
    controller->setParentViewController(this);
}

void NavigationController::place(ViewController *controller)
{
    QWidget *container = stackContainer();
    View *child = controller->view();
    if (child->parentWidget() != container)
        child->setParent(container);
    child->setFrame(QRectF(QPointF(), QSizeF(container->size())));
    child->show();
}

void NavigationController::viewWillAppear(bool animated)
{
    // Loading the top screen may push another one (a root screen that pushes its first page).
    ViewController *top = topViewController();
    while (top) {
        top->view();
        if (top == topViewController())
            break;
        top = topViewController();
    }
    if (!top)
        return;
    for (ViewController *controller : viewControllers()) {
        if (controller != top && controller->isViewLoaded())
            controller->view()->hide();
    }
    place(top);
    m_appearingChild = top;
    top->beginAppearanceTransition(true, animated);
}

void NavigationController::viewDidAppear(bool)
{
    if (m_appearingChild)
        m_appearingChild->endAppearanceTransition();
    m_appearingChild = nullptr;
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (ViewController *top = topViewController())
        top->beginAppearanceTransition(false, animated);
}

void NavigationController::viewDidDisappear(bool)
{
    if (ViewController *top = topViewController())
        top->endAppearanceTransition();
}

void NavigationController::finishRunningTransition()
{
    const QList<QPointer<QAbstractAnimation>> running = m_running;
    m_running.clear();
    for (const QPointer<QAbstractAnimation> &animation : running) {
        if (animation)
            animation->setCurrentTime(animation->totalDuration());
    }
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || m_stack.contains(controller))
        return;
    finishRunningTransition();
    ViewController *from = topViewController();
    adopt(controller);
    m_stack.append(controller);
    transition(from, controller, Direction::Forward, animated, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    if (viewControllers().size() < 2) {
        // The way back may release this stack.
        if (const std::function<void()> back = m_backFromRoot)
            back();
        return nullptr;
    }
    finishRunningTransition();
    const QList<ViewController *> popped = popToViewController(viewControllers().at(viewControllers().size() - 2), animated);
    return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const QList<ViewController *> controllers = viewControllers();
    if (controllers.isEmpty())
        return {};
    return popToViewController(controllers.first(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    const QList<ViewController *> controllers = viewControllers();
    const int index = controllers.indexOf(controller);
    if (index < 0 || index == controllers.size() - 1)
        return {};
    finishRunningTransition();
    const QList<ViewController *> leaving = controllers.mid(index + 1);
    ViewController *from = controllers.last();
    m_stack.clear();
    for (ViewController *kept : controllers.mid(0, index + 1))
        m_stack.append(kept);
    transition(from, controller, Direction::Backward, animated, leaving);
    return leaving;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    finishRunningTransition();
    const QList<ViewController *> old = viewControllers();
    ViewController *from = topViewController();
    QList<ViewController *> leaving;
    for (ViewController *controller : old) {
        if (!controllers.contains(controller))
            leaving.append(controller);
    }
    m_stack.clear();
    for (ViewController *controller : controllers) {
        adopt(controller);
        m_stack.append(controller);
    }
    ViewController *to = topViewController();
    if (from == to) {
        for (ViewController *gone : leaving)
            releaseLater(gone);
        emit stackChanged();
        return;
    }
    transition(from, to, old.contains(to) ? Direction::Backward : Direction::Forward, animated, leaving);
}

void NavigationController::transition(ViewController *from, ViewController *to, Direction direction, bool animated,
                                      const QList<ViewController *> &leaving)
{
    if (!isViewLoaded() || !to) {
        for (ViewController *gone : leaving)
            releaseLater(gone);
        emit stackChanged();
        return;
    }
    const bool visible = isOnScreen();
    const bool animates = animated && visible && from;
    place(to);
    if (from && from->isViewLoaded()) {
        if (direction == Direction::Forward)
            to->view()->raise();
        else
            to->view()->stackUnder(from->view());
    }
    if (visible) {
        if (from)
            from->beginAppearanceTransition(false, animates);
        to->beginAppearanceTransition(true, animates);
    }

    QPointer<ViewController> leavingScreen(from);
    QPointer<ViewController> arriving(to);
    QList<QPointer<ViewController>> gone;
    for (ViewController *controller : leaving)
        gone.append(controller);
    auto finish = [this, leavingScreen, arriving, gone, visible] {
        if (leavingScreen && leavingScreen != topViewController() && leavingScreen->isViewLoaded())
            leavingScreen->view()->hide();
        if (leavingScreen && leavingScreen == topViewController())
            leavingScreen->view()->show();
        if (visible) {
            if (leavingScreen)
                leavingScreen->endAppearanceTransition();
            if (arriving)
                arriving->endAppearanceTransition();
        }
        for (const QPointer<ViewController> &controller : gone) {
            if (controller && controller->isViewLoaded())
                controller->view()->hide();
            releaseLater(controller);
        }
        if (visible && DeviceWindow::instance())
            DeviceWindow::instance()->noteScreenChanged();
        emit stackChanged();
    };
    if (!animates) {
        finish();
        return;
    }

    const double width = stackContainer()->width();
    const QRectF full(QPointF(), QSizeF(stackContainer()->size()));
    View *fromView = from->view();
    View *toView = to->view();
    const bool forward = direction == Direction::Forward;
    toView->setFrame(full.translated(forward ? width : -width * parallax, 0));
    const QPointer<SlideShield> shield = new SlideShield(stackContainer());
    auto remaining = std::make_shared<int>(2);
    auto done = [remaining, finish, shield](bool) {
        if (--*remaining != 0)
            return;
        finish();
        if (shield)
            shield->slideEnded();
    };
    m_running.append(ViewAnimation::move(toView, full, transitionSeconds, done));
    m_running.append(ViewAnimation::move(fromView, full.translated(forward ? -width * parallax : width, 0), transitionSeconds,
                                         [fromView = QPointer<View>(fromView), full, done](bool finished) {
                                             // The view is put back for when its screen shows again.
                                             done(finished);
                                             if (fromView)
                                                 fromView->setFrame(full);
                                         }));
}

} // namespace platform
