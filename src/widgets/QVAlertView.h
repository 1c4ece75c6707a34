#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class ProgressHud;
}

// A short message in an overlay over a view, kept for a fixed time and then removed. One
// instance serves one message; the message runs its full time whether or not the instance or
// the screen is still there, and nothing cancels it.
class QVAlertView
{
public:
    QVAlertView();

    // Text only, 1 s.
    void showInView(QWidget *view, const QString &string);
    // Text only with the box moved by (x, y) from the view's centre, 2 s.
    void showTextInView(QWidget *view, const QString &string, float x, float y);
    // The named installed image above the text, 2 s.
    void showInView(QWidget *view, const QString &string, const QString &image);
    // A spinner over a dimmed view, 3 s.
    void showTextInView(QWidget *view, const QString &string);
    // A pie, then a ring, filled by a timed loop of about 5 s.
    void showProgress1InView(QWidget *view, const QString &string);
    void showProgress2InView(QWidget *view, const QString &string);

    // The overlay of the message now showing; null before and after.
    platform::ProgressHud *HUD() const;

private:
    using Setup = std::function<void(platform::ProgressHud *hud)>;
    using Wait = std::function<void(const QPointer<platform::ProgressHud> &hud)>;

    void show(QWidget *view, const QString &string, const Setup &setup, Wait wait);
    static Wait sleepFor(int seconds);
    static Wait fillProgress();

    // Shared with the running wait, which keeps it after the instance has gone.
    std::shared_ptr<QPointer<platform::ProgressHud>> m_hud;
};
