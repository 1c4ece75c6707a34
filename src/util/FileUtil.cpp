#include "util/FileUtil.h"

#include "platform/net/AddressResolver.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>

namespace {
constexpr int urlTimeoutMs = 30000;
} // namespace

bool FileUtil::isExsit(const QString &path, bool)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool FileUtil::createDirectory(const QString &path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

QString FileUtil::folderPart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.left(qMax<qsizetype>(slash, 0)) : path;
}

bool FileUtil::makeDirs(const QString &path)
{
    const QString folder = folderPart(path);
    return folder.isEmpty() || createDirectory(folder);
}

bool FileUtil::createFile(const QString &path, const QByteArray &content)
{
    if (!makeDirs(path))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

bool FileUtil::writeFile(const QString &path, const QByteArray &data)
{
    if (!makeDirs(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    return file.commit();
}

std::optional<QString> FileUtil::readFileToString(const QString &path)
{
    return readFileToString(path, QStringConverter::Utf8);
}

std::optional<QString> FileUtil::readFileToString(const QString &path, QStringConverter::Encoding charset)
{
    const std::optional<QByteArray> bytes = readFileToData(path);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(charset, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> FileUtil::readFileToData(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QByteArray> FileUtil::readFileFromUrl(const QString &url)
{
    const QUrl address(url);
    if (!address.isValid() || address.isEmpty())
        return std::nullopt;
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(platform::AddressResolver::resolved(address)));
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(urlTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::optional<QByteArray> bytes;
    if (reply->error() == QNetworkReply::NoError)
        bytes = reply->readAll();
    reply->deleteLater();
    return bytes;
}

bool FileUtil::removeFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return false;
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool FileUtil::copy(const QString &path, const QString &tagertFilePath)
{
    if (!makeDirs(tagertFilePath) || QFileInfo::exists(tagertFilePath))
        return false;
    return QFile::copy(path, tagertFilePath);
}

bool FileUtil::rename(const QString &path, const QString &tagertFilePath)
{
    if (!makeDirs(tagertFilePath) || QFileInfo::exists(tagertFilePath))
        return false;
    return QFile::rename(path, tagertFilePath);
}

std::optional<QStringList> FileUtil::listFilesFromPath(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    const QDir root(path);
    QStringList paths;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(root.relativeFilePath(it.next()));
    return paths;
}

bool FileUtil::cleanDirectory(const QString &path)
{
    const QDir root(path);
    for (const QFileInfo &entry : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        removeFile(entry.filePath());
    return true;
}

QVariantMap FileUtil::getFileAttribute(const QString &path)
{
    const QFileInfo info(path);
    return {
        {QStringLiteral("size"), info.size()},
        {QStringLiteral("createDate"), info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime()},
        {QStringLiteral("owner"), info.owner()},
        {QStringLiteral("modifyDate"), info.lastModified()},
    };
}
