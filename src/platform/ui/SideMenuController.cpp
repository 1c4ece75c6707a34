#include "platform/ui/SideMenuController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/SlideShield.h"
#include "platform/ui/View.h"

#include <QVariantAnimation>

#include <cmath>

namespace platform {

namespace {
QPointer<SideMenuController> &shared()
{
    static QPointer<SideMenuController> controller;
    return controller;
}

// A quick flick decides the side whatever the distance.
constexpr double flickVelocity = 500;
} // namespace

SideMenuController::SideMenuController(ViewController *rootViewController, QObject *parent)
    : NavigationController(rootViewController, parent)
{
    shared() = this;
}

SideMenuController::~SideMenuController() = default;

SideMenuController *SideMenuController::sharedInstance()
{
    return shared();
}

void SideMenuController::loadView()
{
    const QRectF full(QPointF(), QSizeF(Screen::size()));
    auto *root = new View(full);
    root->setBackgroundColor(Qt::black);
    m_leftHolder = new View(full, root);
    m_rightHolder = new View(full, root);
    m_leftHolder->hide();
    m_rightHolder->hide();
    m_snapshot = new ImageView(full, root);
    m_snapshot->hide();
    m_shade = new View(full, root);
    m_shade->setUserInteractionEnabled(false);
    m_shade->hide();
    m_centre = new View(full, root);
    m_centre->setBackgroundColor(Qt::white);
    setView(root);
    for (Menu side : {Menu::Left, Menu::Right}) {
        if (ViewController *menu = menuFor(side))
            setMenu(side, menu);
    }
    m_pan = new PanGestureRecognizer(root);
    m_pan->setShouldBegin([this](GestureRecognizer *) { return panMayBegin(); });
    connect(m_pan, &GestureRecognizer::triggered, this, &SideMenuController::panned);
}

QWidget *SideMenuController::stackContainer()
{
    view();
    return m_centre;
}

View *SideMenuController::holderFor(Menu side) const
{
    return side == Menu::Left ? m_leftHolder : m_rightHolder;
}

void SideMenuController::setLeftMenu(ViewController *menu)
{
    setMenu(Menu::Left, menu);
}

void SideMenuController::setRightMenu(ViewController *menu)
{
    setMenu(Menu::Right, menu);
}

void SideMenuController::setMenu(Menu side, ViewController *menu)
{
    QPointer<ViewController> &slot = side == Menu::Left ? m_leftMenu : m_rightMenu;
    if (slot && slot != menu)
        releaseLater(slot);
    slot = menu;
    if (!menu)
        return;
    menu->setParentViewController(this);
    if (!isViewLoaded())
        return;
    View *holder = holderFor(side);
    View *menuView = menu->view();
    menuView->setParent(holder);
    menuView->setFrame(holder->bounds());
    menuView->show();
}

void SideMenuController::setMenuRevealAnimator(const MenuRevealAnimator &animator)
{
    m_animator = animator;
    setProgress(m_progress);
}

ViewController *SideMenuController::topScreen() const
{
    return topViewController();
}

void SideMenuController::post(const QString &name, Menu side)
{
    NotificationCenter::defaultCenter().postNotificationName(
        name, this, QVariantMap{{QStringLiteral("menu"), side == Menu::Left ? QStringLiteral("left") : QStringLiteral("right")}});
}

void SideMenuController::prepareReveal(Menu side)
{
    view();
    m_revealing = side;
    holderFor(side)->show();
    holderFor(side == Menu::Left ? Menu::Right : Menu::Left)->hide();
    if (ViewController *menu = menuFor(side))
        menu->beginAppearanceTransition(true, true);
    if (m_animator.scales()) {
        m_snapshot->setImage(holderFor(side)->grab());
        m_snapshot->show();
    }
    post(didRevealNotification(), side);
}

void SideMenuController::setProgress(double progress)
{
    m_progress = qBound(0.0, progress, 1.0);
    if (!isViewLoaded() || !m_revealing)
        return;
    const double width = m_centre->width();
    const double sign = *m_revealing == Menu::Left ? 1.0 : -1.0;
    const QRectF full(QPointF(), QSizeF(view()->size()));
    m_centre->setFrame(full.translated(sign * width * m_progress, 0));
    View *holder = holderFor(*m_revealing);
    holder->setFrame(full.translated(-sign * m_animator.offsetAt(m_progress), 0));

    // Scaling shows a picture of the menu until it is in place, as widgets cannot be scaled.
    const bool scaling = m_animator.scales() && m_progress < 1.0 && m_progress > 0.0;
    if (scaling) {
        const double scale = m_animator.scaleAt(m_progress);
        QRectF scaled(QPointF(), full.size() * scale);
        scaled.moveCenter(full.center());
        m_snapshot->setFrame(scaled);
        m_snapshot->show();
        m_snapshot->raise();
        holder->hide();
    } else {
        m_snapshot->hide();
        holder->setVisible(m_progress > 0.0);
    }
    const double shade = m_animator.fadeAlphaAt(m_progress);
    m_shade->setBackgroundColor(m_animator.fadeColor());
    m_shade->setAlpha(shade);
    m_shade->setVisible(shade > 0 && m_progress > 0.0);
    m_shade->raise();
    m_centre->raise();
    if (m_shield)
        m_shield->raise();
}

void SideMenuController::animateTo(double target, std::function<void()> completion)
{
    if (m_running) {
        m_running->stop();
        m_running->deleteLater();
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_progress);
    animation->setEndValue(target);
    animation->setDuration(qMax(1, static_cast<int>(std::lround(menuSeconds * 1000 * std::abs(target - m_progress)))));
    animation->setEasingCurve(QEasingCurve::OutQuad);
    // No touch reaches the menus or the centre while they slide; the shield goes with the slide,
    // however it ends.
    m_shield = new SlideShield(view());
    connect(animation, &QObject::destroyed, m_shield, &SlideShield::slideEnded);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setProgress(value.toDouble()); });
    connect(animation, &QAbstractAnimation::finished, this, [this, target, completion] { settle(target >= 1.0, completion); });
    m_running = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SideMenuController::settle(bool open, std::function<void()> completion)
{
    setProgress(open ? 1.0 : 0.0);
    const std::optional<Menu> side = m_revealing;
    if (side) {
        ViewController *menu = menuFor(*side);
        if (open) {
            if (menu)
                menu->endAppearanceTransition();
            m_open = side;
            post(didOpenNotification(), *side);
        } else {
            if (menu) {
                menu->beginAppearanceTransition(false, true);
                menu->endAppearanceTransition();
            }
            holderFor(*side)->hide();
            m_shade->hide();
            m_snapshot->hide();
            m_revealing.reset();
            const bool wasOpen = m_open.has_value();
            m_open.reset();
            if (wasOpen)
                post(didCloseNotification(), *side);
        }
    }
    if (DeviceWindow *window = DeviceWindow::instance())
        window->noteScreenChanged();
    if (completion)
        completion();
}

void SideMenuController::openMenu(Menu side, std::function<void()> completion)
{
    if (!menuFor(side)) {
        if (completion)
            completion();
        return;
    }
    if (m_open && *m_open != side) {
        closeMenu([this, side, completion] { openMenu(side, completion); });
        return;
    }
    if (m_revealing != side)
        prepareReveal(side);
    animateTo(1.0, std::move(completion));
}

void SideMenuController::closeMenu(std::function<void()> completion)
{
    if (!m_revealing) {
        if (completion)
            completion();
        return;
    }
    animateTo(0.0, std::move(completion));
}

void SideMenuController::toggleLeftMenu()
{
    if (isMenuOpen())
        closeMenu();
    else
        openMenu(Menu::Left);
}

void SideMenuController::toggleRightMenu()
{
    if (isMenuOpen())
        closeMenu();
    else
        openMenu(Menu::Right);
}

void SideMenuController::pushViewController(ViewController *controller, bool animated)
{
    if (isMenuOpen()) {
        QPointer<ViewController> pending(controller);
        closeMenu([this, pending, animated] {
            if (pending)
                NavigationController::pushViewController(pending, animated);
        });
        return;
    }
    NavigationController::pushViewController(controller, animated);
}

void SideMenuController::popToRootAndSwitchToViewController(ViewController *controller, std::function<void()> completion)
{
    popToRootViewController(false);
    NavigationController::pushViewController(controller, false);
    closeMenu(std::move(completion));
}

bool SideMenuController::panMayBegin()
{
    if (!m_enableSwipeGesture)
        return false;
    const QPointF move = m_pan->translationInView();
    if (std::abs(move.x()) <= std::abs(move.y()))
        return false;
    if (m_revealing) {
        m_panStartProgress = m_progress;
        return true;
    }
    const Menu side = move.x() > 0 ? Menu::Left : Menu::Right;
    if (!menuFor(side))
        return false;
    auto *questions = dynamic_cast<SideMenuSwipeQuestions *>(topScreen());
    if (!questions)
        return false;
    const bool allowed = side == Menu::Left ? questions->shouldDisplayLeftMenu() : questions->shouldDisplayRightMenu();
    if (allowed) {
        m_panStartProgress = 0;
        prepareReveal(side);
    }
    return allowed;
}

void SideMenuController::panned()
{
    if (!m_revealing)
        return;
    const double sign = *m_revealing == Menu::Left ? 1.0 : -1.0;
    const double width = qMax(1, m_centre->width());
    const double dx = m_pan->translationInView().x();
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
    case GestureRecognizer::State::Changed:
        if (m_running)
            m_running->stop();
        setProgress(m_panStartProgress + sign * dx / width);
        break;
    case GestureRecognizer::State::Ended: {
        const double velocity = sign * m_pan->velocityInView().x();
        const bool open = velocity > flickVelocity || (velocity > -flickVelocity && m_progress > 0.5);
        animateTo(open ? 1.0 : 0.0, {});
        break;
    }
    default:
        animateTo(m_open ? 1.0 : 0.0, {});
        break;
    }
}

} // namespace platform
