#include "platform/core/DesktopUrlOpener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStringList>

namespace platform {

namespace {

bool isHandedToDesktop(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool isTelephony(const QString &scheme)
{
    return scheme == QLatin1String("tel") || scheme == QLatin1String("telprompt") || scheme == QLatin1String("sms");
}

} // namespace

bool DesktopUrlOpener::canOpenURL(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (isHandedToDesktop(scheme) || isTelephony(scheme));
}

bool DesktopUrlOpener::openURL(const QUrl &url)
{
    if (!canOpenURL(url))
        return false;
    // Queries and user info may carry keys; the log shows where the URL leads only.
    qInfo().noquote() << "open URL" << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (isHandedToDesktop(url.scheme().toLower()) && hasDisplay())
        return QDesktopServices::openUrl(url);
    return true;
}

bool DesktopUrlOpener::hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && platform != QLatin1String("offscreen")
        && platform != QLatin1String("minimal");
}

} // namespace platform
