#include "platform/ui/ViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <QTimer>

namespace platform {

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    delete m_view.data();
}

View *ViewController::view()
{
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view)
            setView(new View(QRectF(QPointF(), QSizeF(Screen::size()))));
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(View *view)
{
    m_view = view;
}

void ViewController::loadView()
{
    setView(new View(QRectF(QPointF(), QSizeF(Screen::size()))));
}

void ViewController::setParentViewController(ViewController *parent)
{
    m_parent = parent;
    setParent(parent);
}

NavigationController *ViewController::navigationController() const
{
    for (ViewController *ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (auto *navigation = qobject_cast<NavigationController *>(ancestor))
            return navigation;
    }
    return nullptr;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing && (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing))
        return;
    if (!appearing && (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing))
        return;
    view();
    m_transitionAnimated = animated;
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_transitionAnimated);
        emit appeared();
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
        emit disappeared();
    }
}

void ViewController::releaseLater(ViewController *controller)
{
    if (!controller)
        return;
    controller->m_parent = nullptr;
    controller->setParent(nullptr);
    QPointer<ViewController> pending(controller);
    QTimer::singleShot(0, [pending] {
        if (pending && !pending->parent() && !pending->m_retention.isKept())
            delete pending.data();
    });
}

ViewController *ViewController::rootAncestor()
{
    ViewController *root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

void ViewController::noteScreenChanged()
{
    if (DeviceWindow *window = DeviceWindow::instance())
        window->noteScreenChanged();
}

ViewController *ViewController::frontmostPresentedViewController()
{
    ViewController *top = this;
    while (top->m_presented)
        top = top->m_presented;
    return top;
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    if (m_presented) {
        qWarning("present: %s already presents a screen", metaObject()->className());
        // A refused screen that nobody holds would be left behind.
        if (!controller->parent())
            releaseLater(controller);
        return;
    }
    // Presenting from inside a container covers the container's whole screen.
    ViewController *covered = rootAncestor();
    m_presented = controller;
    controller->m_presenting = this;
    controller->setParent(this);

    View *presentedView = controller->view();
    QWidget *host = DeviceWindow::instance() ? DeviceWindow::instance() : covered->view()->window();
    const QRectF full = controller->presentedFrame(QRectF(QPointF(), QSizeF(host->size())));
    const bool fades = controller->presentsByFading();
    presentedView->setFrame(animated && !fades ? full.translated(0, host->height() - full.top()) : full);
    if (fades && animated)
        presentedView->setAlpha(0);
    if (auto *window = qobject_cast<DeviceWindow *>(host))
        window->addOverlay(presentedView);
    else {
        presentedView->setParent(host);
        presentedView->show();
        presentedView->raise();
    }

    const bool coversPresenter = controller->m_presentationStyle == PresentationStyle::FullScreen;
    controller->beginAppearanceTransition(true, animated);
    if (coversPresenter)
        covered->beginAppearanceTransition(false, animated);
    QPointer<ViewController> presented(controller);
    QPointer<ViewController> under(covered);
    auto finish = [this, presented, under, coversPresenter, completion](bool) {
        if (presented)
            presented->endAppearanceTransition();
        if (coversPresenter && under)
            under->endAppearanceTransition();
        noteScreenChanged();
        if (completion)
            completion();
    };
    if (!animated)
        finish(true);
    else if (fades)
        ViewAnimation::fade(presentedView, 1.0, alertFadeSeconds, finish);
    else
        ViewAnimation::move(presentedView, full, presentationSeconds, finish);
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController *target = m_presented ? m_presented.data() : this;
    ViewController *presenter = target->m_presenting;
    if (!presenter) {
        if (completion)
            completion();
        return;
    }
    // Whatever the dismissed screen presented goes with it.
    if (target->m_presented)
        target->dismissViewController(false);

    ViewController *covered = presenter->rootAncestor();
    const bool uncoversPresenter = target->m_presentationStyle == PresentationStyle::FullScreen;
    target->beginAppearanceTransition(false, animated);
    if (uncoversPresenter)
        covered->beginAppearanceTransition(true, animated);
    View *targetView = target->view();
    QPointer<ViewController> leaving(target);
    QPointer<ViewController> under(uncoversPresenter ? covered : nullptr);
    auto finish = [leaving, under, completion, presenter = QPointer<ViewController>(presenter)](bool) {
        if (leaving) {
            leaving->endAppearanceTransition();
            leaving->view()->hide();
            leaving->m_presenting = nullptr;
        }
        if (presenter) {
            presenter->m_presented = nullptr;
            presenter->noteScreenChanged();
        }
        if (under)
            under->endAppearanceTransition();
        releaseLater(leaving);
        if (completion)
            completion();
    };
    if (!animated)
        finish(true);
    else if (target->presentsByFading())
        ViewAnimation::fade(targetView, 0.0, alertFadeSeconds, finish);
    else
        ViewAnimation::move(targetView, targetView->frame().translated(0, targetView->parentWidget()->height() - targetView->frame().top()), presentationSeconds, finish);
}

} // namespace platform
