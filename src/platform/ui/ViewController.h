#pragma once

#include "platform/ui/Retention.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

class NavigationController;
class View;

// A screen: a view built on first use (loadView, then viewDidLoad) and told when it comes on
// and goes off screen. Containers (navigation, side menu) own their child screens; a presented
// screen belongs to the one that presented it.
class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class PresentationStyle {
        FullScreen,     // covers the presenter, which goes off screen
        OverFullScreen, // lies over the presenter, which stays on screen (alerts, sheets)
    };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    View *view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    void setView(View *view);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    ViewController *parentViewController() const { return m_parent; }
    // For containers: the screen that holds this one as a child.
    void setParentViewController(ViewController *parent);
    // The nearest navigation stack holding this screen.
    NavigationController *navigationController() const;

    bool isOnScreen() const { return m_appearance == Appearance::Appeared; }

    PresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(PresentationStyle style) { m_presentationStyle = style; }
    // Lays the screen over the whole window, sliding up from the bottom when animated (alerts
    // cross-fade); the completion runs once it is in place. While one screen is presented another
    // is refused, and released when it has no parent to hold it.
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses the screen this one presented, or this one when it presented none.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }
    // The screen on top of this one's presentations: the one it presents, the one that one
    // presents, and so on; this one when it presents none.
    ViewController *frontmostPresentedViewController();

    // For containers: the device's appearance transition around a child's view coming on or
    // going off screen. Calls are paired and never repeat a state.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // A screen that left its container or its presenter goes when control returns to the event
    // loop, unless someone took it over by giving it a parent by then, or keeps it.
    static void releaseLater(ViewController *controller);
    // The owner keeps the screen once it has been dismissed, to present it again (an alert
    // controller a screen holds); it goes with the owner.
    void keepBy(QObject *owner) { m_retention.keepBy(owner); }

    static constexpr double presentationSeconds = 0.3;
    static constexpr double alertFadeSeconds = 0.2;

signals:
    // After viewDidAppear / viewDidDisappear; for observers such as tests and screenshots.
    void appeared();
    void disappeared();

protected:
    // Builds the view; the default is a plain view filling the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // How a presented view comes in and goes out; alerts fade instead of sliding.
    virtual bool presentsByFading() const { return false; }
    // Where a presented view lies on the screen; the whole screen unless the screen says.
    virtual QRectF presentedFrame(const QRectF &screen) { return screen; }

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    void noteScreenChanged();
    ViewController *rootAncestor();

    QPointer<View> m_view;
    QPointer<ViewController> m_parent;
    bool m_loading = false;
    QString m_title;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_transitionAnimated = false;
    PresentationStyle m_presentationStyle = PresentationStyle::FullScreen;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    Retention m_retention{this};
};

} // namespace platform
