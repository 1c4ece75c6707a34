/*
 * Looks up the site addresses and the record number in the settings on every call, with a default
 * for each; nothing is cached here.
 */
#include "reading/PortalSite.h"

#include "platform/core/Settings.h"
#include "util/ServerAddresses.h"

QString PortalSite::recordNumber()
{
    return platform::Settings::instance().value(QStringLiteral("site-record-number"), QStringLiteral("示例ICP备00000000号"));
}

QString PortalSite::mobileSiteUrl()
{
    // The path is simply appended, so a portal root that ended in a slash would give "//m/".
    return platform::Settings::instance().value(QStringLiteral("portal-mobile-site-url"), ServerAddresses::portal() + QStringLiteral("/m/"));
}

QString PortalSite::desktopSiteUrl()
{
    return platform::Settings::instance().value(QStringLiteral("portal-desktop-site-url"), ServerAddresses::portal() + QStringLiteral("/"));
}

QString PortalSite::searchEngineHomeUrl()
{
    return platform::Settings::instance().value(QStringLiteral("search-engine-home-url"), QStringLiteral("http://www.sousuo.example/"));
}
