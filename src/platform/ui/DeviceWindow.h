#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/ui/ViewController.h"

namespace platform {

class StatusBar;

// The device screen as a window: Screen::size() points, the root view filling it and the
// status bar and any overlay views laid above.
class DeviceWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceWindow(QWidget *parent = nullptr);

    static DeviceWindow *instance();

    void setRootView(QWidget *view);
    // The screen filling the window; the window keeps it. Its view comes on screen at once.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const { return m_rootViewController; }
    QWidget *rootView() const { return m_rootView; }
    StatusBar *statusBar() const { return m_statusBar; }

    // Lays a view above everything (overlays, the splash); the status bar stays on top.
    void addOverlay(QWidget *view);
    // Lays an alert, or a sheet of the system, with its backdrop if it has one, above every other
    // view of the window for as long as it stays there, keyboard bars and views laid later
    // included, and the status bar still on top. Alerts come one at a time in the order they were
    // laid: while another shows, this one waits unseen; it comes on screen, and shown runs, once
    // every earlier one has gone (its view hidden, taken away or destroyed).
    void addAlert(QWidget *view, QWidget *backdrop = nullptr, std::function<void()> shown = {});
    // The alert or sheet on screen now, or null. While it is up the keys are its own: none
    // reaches a view of the window outside it, though a text box under it keeps the focus.
    QWidget *alertOnScreen() const;

    // Whoever changes the screen on top says so, and screenshots follow.
    void noteScreenChanged();

signals:
    void screenChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct AlertTurn
    {
        QPointer<QWidget> view;
        QPointer<QWidget> backdrop;
        std::function<void()> shown;
        bool onScreen = false;
    };

    void keepAlertsOnTop();
    void showNextAlert();

    QPointer<QWidget> m_rootView;
    QPointer<ViewController> m_rootViewController;
    StatusBar *m_statusBar = nullptr;
    // The alert on screen first, then those waiting their turn.
    QList<AlertTurn> m_turns;
    bool m_restacking = false;
};

} // namespace platform
