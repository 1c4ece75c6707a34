#pragma once

#include <QString>

namespace platform {

// The application's sandbox: Documents, Library/Caches and tmp under one root folder.
class AppHome
{
public:
    // Makes the folders that a device creates at install time.
    static bool setRoot(const QString &root);
    static QString root();
    static QString documentsPath();
    static QString libraryPath();
    static QString cachesPath();
    static QString tmpPath();
    static QString defaultRoot();
};

} // namespace platform
