#include "platform/core/AppHome.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString &rootFolder()
{
    static QString folder;
    return folder;
}
} // namespace

bool AppHome::setRoot(const QString &root)
{
    const QString absolute = QDir(root).absolutePath();
    QDir dir;
    if (!dir.mkpath(absolute + QStringLiteral("/Documents")) || !dir.mkpath(absolute + QStringLiteral("/Library/Caches"))
        || !dir.mkpath(absolute + QStringLiteral("/tmp")))
        return false;
    rootFolder() = absolute;
    return true;
}

QString AppHome::root()
{
    return rootFolder();
}

QString AppHome::documentsPath()
{
    return rootFolder() + QStringLiteral("/Documents");
}

QString AppHome::libraryPath()
{
    return rootFolder() + QStringLiteral("/Library");
}

QString AppHome::cachesPath()
{
    return rootFolder() + QStringLiteral("/Library/Caches");
}

QString AppHome::tmpPath()
{
    return rootFolder() + QStringLiteral("/tmp");
}

QString AppHome::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/portal-client");
}

} // namespace platform
