#pragma once

#include "platform/ui/ViewController.h"

#include <functional>

namespace platform {

class View;

// A side-menu container with one content screen over one menu screen. Handing it new content
// cross-fades to it and slides the menu shut; showing the menu slides the content right,
// leaving its edge in sight, and a tap on that edge brings it back.
class MenuContentController : public ViewController
{
    Q_OBJECT
public:
    MenuContentController(ViewController *menuViewController, ViewController *contentViewController, QObject *parent = nullptr);

    ViewController *menuViewController() const { return m_menu; }
    ViewController *contentViewController() const { return m_content; }
    // The old content is released once the new one is in place.
    void setContentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});

    bool isMenuShown() const { return m_menuShown; }
    void presentMenuViewController(bool animated);
    void hideMenuViewController(bool animated, std::function<void()> completion = {});

    static constexpr double contentVisibleWidth = 60;
    static constexpr double switchSeconds = 0.3;

protected:
    void loadView() override;
    // The content appears and disappears with the container, as when a stack covers it.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void place(ViewController *child, QWidget *holder);
    void setContentShadowed(bool shadowed);
    QRectF contentFrame(bool menuShown) const;

    QPointer<ViewController> m_menu;
    QPointer<ViewController> m_content;
    View *m_menuHolder = nullptr;
    View *m_contentHolder = nullptr;
    bool m_menuShown = false;
};

} // namespace platform
