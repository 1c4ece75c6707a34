#include "util/GuideLocalStorage.h"

#include "platform/core/PropertyList.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QFileInfo>

GuideLocalStorage::GuideLocalStorage()
    : m_rootPath(StringUtil::getCachePath() + QStringLiteral("/RootStorage"))
{
    QDir().mkpath(m_rootPath);
}

bool GuideLocalStorage::createDirectory(const QString &path) const
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    return QDir(info.absolutePath()).exists() && QDir().mkdir(path);
}

QString GuideLocalStorage::splashImagePath() const
{
    const QString path = m_rootPath + QStringLiteral("/splashImagePath");
    createDirectory(path);
    return path;
}

QString GuideLocalStorage::userInformationPath() const
{
    const QString folder = m_rootPath + QStringLiteral("/onlineState");
    return createDirectory(folder) ? folder + QStringLiteral("/onlineState.plist") : QString();
}

QString GuideLocalStorage::guidePath() const
{
    const QString path = m_rootPath + QStringLiteral("/GuidePath");
    QDir().mkpath(path);
    return path;
}

QString GuideLocalStorage::splashPicPath() const
{
    const QString path = guidePath() + QStringLiteral("/Splash/");
    QDir().mkpath(path);
    return path;
}

std::optional<QVariantMap> GuideLocalStorage::getOnlineState() const
{
    const QString path = userInformationPath();
    const std::optional<QVariant> value = path.isNull() ? std::nullopt : platform::PropertyList::read(path);
    if (!value)
        return std::nullopt;
    return value->toMap();
}
