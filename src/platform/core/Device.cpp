#include "platform/core/Device.h"

#include "platform/core/AppHome.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace platform {

namespace {

QString identifierPath()
{
    return AppHome::libraryPath() + QStringLiteral("/identifierForVendor");
}

bool isIdentifier(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return form.match(text).hasMatch();
}

QString readIdentifier()
{
    QFile file(identifierPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll()).trimmed();
    return isIdentifier(text) ? text : QString();
}

void writeIdentifier(const QString &identifier)
{
    QDir().mkpath(AppHome::libraryPath());
    QSaveFile file(identifierPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(identifier.toLatin1());
    file.commit();
}

} // namespace

Device &Device::currentDevice()
{
    static Device device;
    return device;
}

QString Device::identifierForVendor()
{
    // Each app home is one installation, with an identifier of its own.
    if (m_identifierHome == AppHome::root() && !m_identifier.isEmpty())
        return m_identifier;
    QString identifier = readIdentifier();
    if (identifier.isEmpty()) {
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        writeIdentifier(identifier);
    }
    m_identifierHome = AppHome::root();
    m_identifier = identifier;
    return m_identifier;
}

QString Device::model() const
{
    return QStringLiteral("iPhone");
}

QString Device::systemVersion() const
{
    return Settings::instance().value(QStringLiteral("system-version"), QStringLiteral("8.0"));
}

double Device::systemVersionNumber() const
{
    return Values::doubleValue(systemVersion());
}

int Device::systemMajorVersion() const
{
    return Values::intValue(systemVersion());
}

void Device::setIdleTimerDisabled(bool disabled)
{
    m_idleTimerDisabled = disabled;
}

void Device::setStatusBarStyle(StatusBarStyle style)
{
    if (m_statusBarStyle == style)
        return;
    m_statusBarStyle = style;
    emit statusBarStyleChanged(style);
}

void Device::setBrightness(double brightness)
{
    const double clamped = std::clamp(brightness, 0.0, 1.0);
    if (m_brightness == clamped)
        return;
    m_brightness = clamped;
    emit brightnessChanged(clamped);
}

void Device::setApplicationIconBadgeNumber(qint64 number)
{
    m_badgeNumber = number;
    emit applicationIconBadgeNumberChanged(number);
}

void Device::scheduleLocalNotification(const LocalNotification &notification)
{
    m_localNotifications.append(notification);
}

void Device::cancelLocalNotification(const LocalNotification &notification)
{
    m_localNotifications.removeOne(notification);
}

void Device::cancelAllLocalNotifications()
{
    m_localNotifications.clear();
}

void Device::reset()
{
    m_identifierHome.clear();
    m_identifier.clear();
    m_idleTimerDisabled = false;
    setStatusBarStyle(StatusBarStyle::Default);
    setBrightness(0.5);
    m_badgeNumber = 0;
    m_localNotifications.clear();
}

} // namespace platform
