#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// Files and folders of the base library. Writers create the folder part of their path first
// (makeDirs), so a file path needs an extension in its last component.
class FileUtil
{
public:
    static bool isExsit(const QString &path, bool isDirectory);
    static bool createDirectory(const QString &path);
    // The folder part: everything before the last "/" when the last "." follows it, else the path.
    static bool makeDirs(const QString &path);
    static bool createFile(const QString &path, const QByteArray &content);
    static bool writeFile(const QString &path, const QByteArray &data);
    static std::optional<QString> readFileToString(const QString &path);
    static std::optional<QString> readFileToString(const QString &path, QStringConverter::Encoding charset);
    static std::optional<QByteArray> readFileToData(const QString &path);
    // Fetched synchronously; the caller's thread waits.
    static std::optional<QByteArray> readFileFromUrl(const QString &url);
    static bool removeFile(const QString &path);
    // Never overwrites: an existing target answers false.
    static bool copy(const QString &path, const QString &tagertFilePath);
    static bool rename(const QString &path, const QString &tagertFilePath);
    static std::optional<QStringList> listFilesFromPath(const QString &path);
    static bool cleanDirectory(const QString &path);
    // "size" (bytes), "createDate", "owner", "modifyDate".
    static QVariantMap getFileAttribute(const QString &path);

    static QString folderPart(const QString &path);
};
