#include "platform/core/Bundle.h"

#include "platform/core/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

namespace platform {

namespace {
// Resources may sit in sub-folders (images/, html/); the device bundle is flat, so index by file name.
const QHash<QString, QString> &resourceIndex()
{
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> files;
        QDirIterator it(QStringLiteral(":/bundle"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            files.insert(it.fileName(), it.filePath());
        }
        return files;
    }();
    return index;
}

QString &storedIdentifier()
{
    static QString value;
    return value;
}
} // namespace

QString Bundle::pathForResource(const QString &name, const QString &type)
{
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    return resourceIndex().value(fileName);
}

QByteArray Bundle::contentsOfResource(const QString &name, const QString &type)
{
    const QString path = pathForResource(name, type);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QUrl Bundle::urlForResource(const QString &name, const QString &type)
{
    const QString path = pathForResource(name, type);
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}

QStringList Bundle::pathsForResourcesOfType(const QString &type, const QString &directory)
{
    const QDir folder(QStringLiteral(":/bundle/") + directory);
    const QStringList filters = type.isEmpty() ? QStringList() : QStringList{QStringLiteral("*.") + type};
    QStringList paths;
    for (const QString &name : folder.entryList(filters, QDir::Files, QDir::Name))
        paths.append(folder.filePath(name));
    return paths;
}

QVariantMap Bundle::infoDictionary()
{
    return PropertyList::fromData(contentsOfResource(QStringLiteral("Info"), QStringLiteral("plist"))).value_or(QVariant()).toMap();
}

QString Bundle::bundleIdentifier()
{
    return storedIdentifier().isEmpty() ? QCoreApplication::applicationName() : storedIdentifier();
}

void Bundle::setBundleIdentifier(const QString &identifier)
{
    storedIdentifier() = identifier;
}

} // namespace platform
