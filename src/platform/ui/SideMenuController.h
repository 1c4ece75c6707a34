#pragma once

#include "platform/ui/MenuRevealAnimator.h"
#include "platform/ui/NavigationController.h"

#include <functional>
#include <optional>

class QVariantAnimation;

namespace platform {

class PanGestureRecognizer;
class SlideShield;
class ImageView;
class View;

// The navigation stack with a menu screen on each side. An open menu fills the whole screen:
// the centre slides out beside it. A swipe on the centre opens a menu only when the top screen
// answers YES to that side's question (SideMenuSwipeQuestions; not answering is NO). Opening,
// closing and the start of a reveal are posted to the default notification centre with the
// side ("left" or "right") under "menu".
class SideMenuController : public NavigationController
{
    Q_OBJECT
public:
    enum class Menu { Left, Right };

    static QString didOpenNotification() { return QStringLiteral("SideMenuControllerDidOpen"); }
    static QString didCloseNotification() { return QStringLiteral("SideMenuControllerDidClose"); }
    static QString didRevealNotification() { return QStringLiteral("SideMenuControllerDidReveal"); }

    explicit SideMenuController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);
    ~SideMenuController() override;

    // The controller made last, as the process has one.
    static SideMenuController *sharedInstance();

    ViewController *leftMenu() const { return m_leftMenu; }
    void setLeftMenu(ViewController *menu);
    ViewController *rightMenu() const { return m_rightMenu; }
    void setRightMenu(ViewController *menu);

    bool isMenuOpen() const { return m_open.has_value(); }
    std::optional<Menu> openMenuSide() const { return m_open; }
    // 0 with the centre in place, 1 with the menu filling the screen.
    double menuProgress() const { return m_progress; }

    void openMenu(Menu menu, std::function<void()> completion = {});
    void closeMenu(std::function<void()> completion = {});
    void toggleLeftMenu();
    void toggleRightMenu();

    bool enableSwipeGesture() const { return m_enableSwipeGesture; }
    void setEnableSwipeGesture(bool enable) { m_enableSwipeGesture = enable; }
    MenuRevealAnimator menuRevealAnimator() const { return m_animator; }
    void setMenuRevealAnimator(const MenuRevealAnimator &animator);

    // Closes an open menu first, then pushes.
    void pushViewController(ViewController *controller, bool animated) override;
    // The menu router's switch: back to the root, the screen on top of it, the menu closed.
    void popToRootAndSwitchToViewController(ViewController *controller, std::function<void()> completion = {});

    static constexpr double menuSeconds = 0.3;

protected:
    void loadView() override;
    QWidget *stackContainer() override;

private:
    void setMenu(Menu side, ViewController *menu);
    ViewController *menuFor(Menu side) const { return side == Menu::Left ? m_leftMenu : m_rightMenu; }
    View *holderFor(Menu side) const;
    void prepareReveal(Menu side);
    void setProgress(double progress);
    void animateTo(double target, std::function<void()> completion);
    void settle(bool open, std::function<void()> completion);
    bool panMayBegin();
    void panned();
    void post(const QString &name, Menu side);
    ViewController *topScreen() const;

    QPointer<ViewController> m_leftMenu;
    QPointer<ViewController> m_rightMenu;
    View *m_leftHolder = nullptr;
    View *m_rightHolder = nullptr;
    View *m_shade = nullptr;
    ImageView *m_snapshot = nullptr;
    View *m_centre = nullptr;
    PanGestureRecognizer *m_pan = nullptr;
    std::optional<Menu> m_open;
    std::optional<Menu> m_revealing;
    double m_progress = 0;
    double m_panStartProgress = 0;
    bool m_enableSwipeGesture = true;
    MenuRevealAnimator m_animator = MenuRevealAnimator::slide();
    QPointer<QVariantAnimation> m_running;
    QPointer<SlideShield> m_shield;
};

} // namespace platform
