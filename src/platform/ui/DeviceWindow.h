#pragma once

#include <QPointer>
#include <QWidget>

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
    // Lays an alert, or a sheet of the system, above every other view of the window for as long
    // as it stays there, keyboard bars and views laid later included; alerts keep the order they
    // were laid in, and the status bar stays on top.
    void addAlert(QWidget *view);

    // Whoever changes the screen on top says so, and screenshots follow.
    void noteScreenChanged();

signals:
    void screenChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepAlertsOnTop();

    QPointer<QWidget> m_rootView;
    QPointer<ViewController> m_rootViewController;
    StatusBar *m_statusBar = nullptr;
    QList<QPointer<QWidget>> m_alerts;
    bool m_restacking = false;
};

} // namespace platform
