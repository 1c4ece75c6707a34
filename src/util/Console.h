#pragma once

#include <QString>

// The device's console: plain lines, no levels, no log file.
class Console
{
public:
    static void write(const QString &line);
};
