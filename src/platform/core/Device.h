#pragma once

#include "platform/core/LocalNotification.h"

#include <QList>
#include <QObject>
#include <QString>

namespace platform {

// The phone the application runs on: its identity and system version, and the few pieces of
// device state the application sets (idle timer, status bar, brightness, icon badge, local
// notifications). The state lives in memory for the process; the vendor identifier lives in
// the app home.
class Device : public QObject
{
    Q_OBJECT
public:
    enum class StatusBarStyle { Default, LightContent };
    Q_ENUM(StatusBarStyle)

    static Device &currentDevice();

    // Upper-case UUID text with hyphens; made once per app home and kept there.
    QString identifierForVendor();
    QString model() const;
    // The "system-version" setting, "8.0" by default.
    QString systemVersion() const;
    // The version text read as a number (8.0 for "8.0"), for "below 8.0" tests.
    double systemVersionNumber() const;
    // The leading whole number of the version text (7 for "7.1").
    int systemMajorVersion() const;

    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled);

    StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(StatusBarStyle style);

    // 0 (darkest) to 1; values outside are clamped.
    double brightness() const { return m_brightness; }
    void setBrightness(double brightness);

    qint64 applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(qint64 number);

    void scheduleLocalNotification(const LocalNotification &notification);
    QList<LocalNotification> scheduledLocalNotifications() const { return m_localNotifications; }
    // Cancels the first scheduled notification equal to the given one.
    void cancelLocalNotification(const LocalNotification &notification);
    void cancelAllLocalNotifications();

    // Back to the state of a freshly started device; tests start from here.
    void reset();

signals:
    void statusBarStyleChanged(platform::Device::StatusBarStyle style);
    void brightnessChanged(double brightness);
    void applicationIconBadgeNumberChanged(qint64 number);

private:
    Device() = default;

    QString m_identifierHome;
    QString m_identifier;
    bool m_idleTimerDisabled = false;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
    double m_brightness = 0.5;
    qint64 m_badgeNumber = 0;
    QList<LocalNotification> m_localNotifications;
};

} // namespace platform
