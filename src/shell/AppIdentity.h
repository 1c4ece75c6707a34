#pragma once

#include <QString>

// What names the application to the person and to the system. Each is a setting (key in the
// comment); the launch hands them to the platform's window and bundle.
class AppIdentity
{
public:
    static QString windowTitle();      // "window-title"
    static QString bundleIdentifier(); // "bundle-identifier", also the name of the user-defaults file
};
