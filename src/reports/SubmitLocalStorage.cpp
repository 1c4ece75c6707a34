/*
 * Works out the paths under the caches folder where a report's attachments lie, and makes the
 * folders on demand.
 */
#include "reports/SubmitLocalStorage.h"

#include "platform/core/AppHome.h"
#include "util/FileUtil.h"

#include <QDir>

SubmitLocalStorage::SubmitLocalStorage()
    : m_rootPath(platform::AppHome::cachesPath() + QStringLiteral("/RootStorage"))
{
    if (!FileUtil::isExsit(m_rootPath, true))
        FileUtil::createDirectory(m_rootPath);
}

QString SubmitLocalStorage::localUploadPath() const
{
    const QString path = m_rootPath + QStringLiteral("/localUploadResource/blLogin.plist");
    // Despite its ending this is a folder; a video lies at blLogin.plist/video.mp4 inside it.
    if (!FileUtil::isExsit(path, true))
        FileUtil::createDirectory(path);
    return path;
}

std::optional<QString> SubmitLocalStorage::accountAndpasswordPath() const
{
    const QString folder = m_rootPath + QStringLiteral("/accountAndpassword");
    if (!FileUtil::createDirectory(folder))
        return std::nullopt;
    return folder + QStringLiteral("/blLogin.plist");
}

bool SubmitLocalStorage::deleteInfoText() const
{
    // A folder that does not exist counts as removed. The root and the upload folder stay.
    return QDir(m_rootPath + QStringLiteral("/accountAndpassword")).removeRecursively();
}

QString SubmitLocalStorage::pathOf(const QString &fileName) const
{
    // Asking for a path also makes a missing upload folder, and so does exists().
    return localUploadPath() + QLatin1Char('/') + fileName;
}

bool SubmitLocalStorage::exists(const QString &fileName) const
{
    return FileUtil::isExsit(pathOf(fileName), false);
}
