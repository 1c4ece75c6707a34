/*
 * Holds a menu and a content controller in two stacked views and slides the content aside to
 * uncover the menu. m_menuShown is switched before a slide starts, so repeated calls see the state
 * being headed for, while the closing appearance call waits for the slide's end. The content is
 * told of appearance changes when this controller appears or disappears, and the menu when it is
 * presented or hidden. Replacing the content also hides the menu, and the caller's completion
 * travels with that step.
 */
#include "platform/ui/MenuContentController.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

MenuContentController::MenuContentController(ViewController *menuViewController, ViewController *contentViewController, QObject *parent)
    : ViewController(parent)
    , m_menu(menuViewController)
    , m_content(contentViewController)
{
    if (m_menu)
        m_menu->setParentViewController(this);
    if (m_content)
        m_content->setParentViewController(this);
}

void MenuContentController::loadView()
{
    const QRectF full(QPointF(), QSizeF(Screen::size()));
    auto *root = new View(full);
    root->setBackgroundColor(Qt::black);
    m_menuHolder = new View(full, root);
    // Made after the menu's holder, this one lies on top of it, so the menu shows only where the
    // content has moved away.
    m_contentHolder = new View(full, root);
    m_contentHolder->layer()->setShadowRadius(4);
    m_contentHolder->layer()->setShadowOffset(QSizeF(0, 0));
    auto *backTap = new TapGestureRecognizer(m_contentHolder);
    // A tap on the content means going back only while the menu is out.
    backTap->setShouldBegin([this](GestureRecognizer *) { return m_menuShown; });
    connect(backTap, &GestureRecognizer::triggered, this, [this] { hideMenuViewController(true); });
    setView(root);
    if (m_menu)
        place(m_menu, m_menuHolder);
    if (m_content)
        place(m_content, m_contentHolder);
}

void MenuContentController::place(ViewController *child, QWidget *holder)
{
    View *childView = child->view();
    // Qt hides a widget when its parent changes, so the show at the end is needed even for a view
    // that was visible before.
    childView->setParent(holder);
    childView->setFrame(QRectF(QPointF(), QSizeF(holder->size())));
    childView->show();
}

QRectF MenuContentController::contentFrame(bool menuShown) const
{
    // The menu's holder gives the full size because it stays in place while the content's holder
    // slides. The shift leaves a strip contentVisibleWidth wide in view at the right.
    const QRectF full(QPointF(), QSizeF(m_menuHolder->size()));
    return menuShown ? full.translated(full.width() - contentVisibleWidth, 0) : full;
}

void MenuContentController::viewWillAppear(bool animated)
{
    if (m_content)
        m_content->beginAppearanceTransition(true, animated);
}

void MenuContentController::viewDidAppear(bool)
{
    if (m_content)
        m_content->endAppearanceTransition();
}

void MenuContentController::viewWillDisappear(bool animated)
{
    if (m_content)
        m_content->beginAppearanceTransition(false, animated);
}

void MenuContentController::viewDidDisappear(bool)
{
    if (m_content)
        m_content->endAppearanceTransition();
}

void MenuContentController::setContentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    // In both cases the completion is not called, so a caller must not wait for it.
    if (!controller || controller == m_content)
        return;
    // The holders used below are made in loadView, so the view has to be asked for first.
    view();
    QPointer<ViewController> old(m_content);
    m_content = controller;
    controller->setParentViewController(this);
    // Read once, so that each begin call below gets its matching end call in swap.
    const bool onScreen = isOnScreen();
    if (onScreen && old)
        old->beginAppearanceTransition(false, animated);
    if (onScreen)
        controller->beginAppearanceTransition(true, animated);
    auto swap = [this, old, controller = QPointer<ViewController>(controller), onScreen] {
        if (old) {
            // Asking an unloaded controller for its view would build it merely to hide it.
            if (old->isViewLoaded())
                old->view()->hide();
            if (onScreen)
                old->endAppearanceTransition();
            releaseLater(old);
        }
        if (controller && onScreen)
            controller->endAppearanceTransition();
        if (DeviceWindow *window = DeviceWindow::instance())
            window->noteScreenChanged();
    };
    if (animated) {
        ViewAnimation::fadeTransition(m_contentHolder, switchSeconds);
        place(controller, m_contentHolder);
        controller->view()->raise();
        swap();
        // The new content is in place by now, so the completion waits only for the menu: until the
        // slide ends, or not at all when the menu is already hidden.
        hideMenuViewController(true, std::move(completion));
        return;
    }
    place(controller, m_contentHolder);
    controller->view()->raise();
    swap();
    hideMenuViewController(false, std::move(completion));
}

void MenuContentController::presentMenuViewController(bool animated)
{
    view();
    if (m_menuShown)
        return;
    m_menuShown = true;
    setContentShadowed(true);
    if (m_menu)
        m_menu->beginAppearanceTransition(true, animated);
    // The menu is captured here, so the end call goes to the controller that got the begin call.
    auto done = [menu = m_menu](bool) {
        if (menu)
            menu->endAppearanceTransition();
    };
    if (animated)
        ViewAnimation::move(m_contentHolder, contentFrame(true), switchSeconds, done);
    else {
        m_contentHolder->setFrame(contentFrame(true));
        done(true);
    }
}

void MenuContentController::hideMenuViewController(bool animated, std::function<void()> completion)
{
    view();
    // With nothing to hide the completion still runs, at once and before this returns.
    if (!m_menuShown) {
        if (completion)
            completion();
        return;
    }
    m_menuShown = false;
    if (m_menu)
        m_menu->beginAppearanceTransition(false, animated);
    auto done = [this, menu = m_menu, completion](bool) {
        // If the menu was presented again before this slide back finished, the content stands
        // aside once more and must keep its shadow.
        if (!m_menuShown)
            setContentShadowed(false);
        if (menu)
            menu->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (animated)
        ViewAnimation::move(m_contentHolder, contentFrame(false), switchSeconds, done);
    else {
        m_contentHolder->setFrame(contentFrame(false));
        done(true);
    }
}

void MenuContentController::setContentShadowed(bool shadowed)
{
    // The shadow is an effect over the whole content, which keeps a web page in it from drawing
    // what it does: it is cast only while the content stands aside for the menu.
    m_contentHolder->layer()->setShadowOpacity(shadowed ? 0.4 : 0);
}

} // namespace platform
