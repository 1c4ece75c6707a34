#pragma once

#include <QString>

// The portal's web sites and registration as the article pages' footer names them. Each is a
// setting of the deployment (key in the comment); the root address of the portal server is
// ServerAddresses::portal().
class PortalSite
{
public:
    static QString recordNumber();      // "site-record-number", default an invented number
    static QString mobileSiteUrl();     // "portal-mobile-site-url", default: portal + "/m/"
    static QString desktopSiteUrl();    // "portal-desktop-site-url", default: portal + "/"
    // The search engine's home page that the favourites' article screen and the paged reader
    // never follow a link to: "search-engine-home-url", default an invented address.
    static QString searchEngineHomeUrl();
};
