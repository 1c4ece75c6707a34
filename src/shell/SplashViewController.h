#pragma once

#include "shell/SplashViewControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <QImage>
#include <QList>

class SplashSlideView;

namespace platform {
class Button;
class ImageView;
class SwipeGestureRecognizer;
}

// The splash laid over the window after a successful launch: an installed picture filling the
// screen, a word mark near the bottom and an enter button. The enter button or a leftward swipe
// asks the delegate to slide it away.
class SplashViewController : public platform::ViewController
{
    Q_OBJECT
public:
    static constexpr float transitionDuration = 4.0f;

    explicit SplashViewController(QObject *parent = nullptr);

    SplashViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(SplashViewControllerDelegate delegate) { m_delegate = std::move(delegate); }

    QList<QImage> imagedata() const { return m_imagedata; }
    SplashSlideView *slideView() const { return m_slideView; }
    platform::Button *enter() const { return m_enter; }
    platform::ImageView *wordMark() const { return m_wordMark; }
    platform::SwipeGestureRecognizer *swipeToLeft() const { return m_swipeToLeft; }

    void enterAction();
    void addGestures();
    void drawSplah(const QList<QImage> &images);
    // Fetches the portal's splash pictures into the splash-picture folder; nothing reads them.
    void requstSplashImage();

    // The installed picture for a main screen of that height.
    static QString pictureForScreenHeight(int height);

protected:
    void viewDidLoad() override;

private:
    SplashViewControllerDelegate m_delegate;
    QList<QImage> m_imagedata;
    SplashSlideView *m_slideView = nullptr;
    platform::Button *m_enter = nullptr;
    platform::ImageView *m_wordMark = nullptr;
    platform::SwipeGestureRecognizer *m_swipeToLeft = nullptr;
};
