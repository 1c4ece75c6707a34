/*
 * Reads the window title and bundle identifier from the platform settings, falling back to a
 * built-in value for each.
 */
#include "shell/AppIdentity.h"

#include "platform/core/Settings.h"

QString AppIdentity::windowTitle()
{
    return platform::Settings::instance().value(QStringLiteral("window-title"), QStringLiteral("山河资源部门户网站客户端"));
}

QString AppIdentity::bundleIdentifier()
{
    return platform::Settings::instance().value(QStringLiteral("bundle-identifier"), QStringLiteral("cn.gov.portal.client"));
}
