#pragma once

#include <QString>

// Base addresses of the servers the client talks to, from the settings ("portal-url",
// "lookup-url", "interaction-url"); no trailing slash. The lookup and interaction servers
// default to the portal's address.
class ServerAddresses
{
public:
    static QString portal();
    static QString lookup();
    static QString interaction();
    // The portal server's interface address: portal() + "/app/interfaces/" + name.
    static QString portalInterface(const QString &name);
};
