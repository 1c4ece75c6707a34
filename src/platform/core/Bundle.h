#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace platform {

// Resources installed with the application, looked up by name and type as on the device.
class Bundle
{
public:
    // The resource's path (a Qt resource path), or empty when the bundle has no such resource.
    static QString pathForResource(const QString &name, const QString &type);
    static QByteArray contentsOfResource(const QString &name, const QString &type);
    // The resource's address (qrc:), under which a page's relative links resolve beside it;
    // empty when the bundle has no such resource.
    static QUrl urlForResource(const QString &name, const QString &type);
    // The resources of a sub-folder of the bundle whose names end in ".type" (any, for an empty
    // type), sorted by name.
    static QStringList pathsForResourcesOfType(const QString &type, const QString &directory);
    // The installed "Info.plist" ("CFBundleVersion" and the like); empty when there is none.
    static QVariantMap infoDictionary();
    // Names the application's user-defaults file; the application sets it at launch, and until
    // then it is the program's name.
    static QString bundleIdentifier();
    static void setBundleIdentifier(const QString &identifier);
};

} // namespace platform
