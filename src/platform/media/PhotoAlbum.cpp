/*
 * Keeps the album as numbered files in one folder under the app home. Writing and listing both go
 * through makeAlbum() first, which fills in the samples only when it has to create the folder. New
 * numbers are read from the names on disk, so no counter is held between calls. A failed write
 * returns a short reason and logs the details.
 */
#include "platform/media/PhotoAlbum.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

namespace {

const QString namePrefix = QStringLiteral("IMG_");
const QString nameSuffix = QStringLiteral("JPG");

const QStringList videoSuffixes{QStringLiteral("WEBM"), QStringLiteral("MP4"), QStringLiteral("MOV"), QStringLiteral("MKV")};
const QStringList pictureSuffixes{QStringLiteral("JPG"), QStringLiteral("JPEG"), QStringLiteral("PNG")};

// The number after the highest one the album's items carry.
int nextNumber(const QDir &album)
{
    static const QRegularExpression numbered(QStringLiteral("^IMG_(\\d+)\\.[A-Z0-9]+$"));
    int highest = 0;
    const QStringList names = album.entryList({namePrefix + QLatin1Char('*')}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch())
            highest = qMax(highest, match.captured(1).toInt());
    }
    return highest + 1;
}

QString numberedName(const QDir &album, const QString &suffix)
{
    // Four digits are the least width: 12 becomes IMG_0012, 12345 stays IMG_12345.
    return namePrefix + QStringLiteral("%1").arg(nextNumber(album), 4, 10, QLatin1Char('0')) + QLatin1Char('.') + suffix;
}

// A new album gets the bundle's samples, numbered in their order.
bool makeAlbum(const QString &folder)
{
    // An existing folder is left as it is, even an empty one, so samples that were deleted do not
    // come back.
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    const QDir album(folder);
    for (const QString &sample : Bundle::pathsForResourcesOfType({}, QStringLiteral("SampleAlbum"))) {
        // The folder is read again for each sample, so a copy must land before the next one is
        // named. The suffix is put in capitals because nextNumber() matches no other form. A
        // failed copy is logged and the rest go on.
        const QString target = album.filePath(numberedName(album, QFileInfo(sample).suffix().toUpper()));
        if (!QFile::copy(sample, target))
            qWarning().noquote() << "PhotoAlbum: cannot copy the sample" << sample;
        // Resources are read-only; the album's items are the user's.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

// The person reads the system's short reason; the details, which name this machine's folders,
// go to the log.
PhotoAlbum::Written failed(const QString &reason, const QString &details)
{
    qWarning().noquote() << "PhotoAlbum: the picture was not saved:" << details;
    // The empty path is what makes succeeded() false.
    return {QString(), reason};
}

const QString dataUnavailable = QStringLiteral("数据不可用");
const QString writeFailed = QStringLiteral("写入失败");
const QString storageFull = QStringLiteral("存储空间不足");

// Qt reports a full disk during a write as ResourceError; other errors get the general reason.
PhotoAlbum::Written failedWriting(QFileDevice::FileError error, const QString &details)
{
    return failed(error == QFileDevice::ResourceError ? storageFull : writeFailed, details);
}

} // namespace

QString PhotoAlbum::folderPath()
{
    return AppHome::root() + QStringLiteral("/Media/DCIM/100APPLE");
}

PhotoAlbum::Written PhotoAlbum::writeImage(const QImage &image)
{
    if (image.isNull())
        return failed(dataUnavailable, QStringLiteral("no picture"));
    const QString folder = folderPath();
    if (!makeAlbum(folder))
        return failed(writeFailed, QStringLiteral("the album folder cannot be made"));
    const QDir album(folder);
    const QString path = album.filePath(numberedName(album, nameSuffix));

    // The picture goes to a temporary file beside its place and is renamed into it once whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failedWriting(file.error(), file.errorString());
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(image)) {
        // Read before cancelWriting(), which sets an error of its own and would hide a full disk.
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return failedWriting(error, writer.errorString());
    }
    // Data still buffered is written out here, so a write can fail as late as this.
    if (!file.commit())
        return failedWriting(file.error(), file.errorString());
    return {path, QString()};
}

// Goes by the suffix alone, in either letter case. Whatever is not a listed video suffix counts as
// a picture, though items() lists only known picture suffixes.
PhotoAlbum::Kind PhotoAlbum::kindOf(const QString &path)
{
    return videoSuffixes.contains(QFileInfo(path).suffix().toUpper()) ? Kind::Video : Kind::Picture;
}

QStringList PhotoAlbum::items(Kind kind)
{
    const QString folder = folderPath();
    QStringList paths;
    // An album that cannot be made looks the same to the caller as an empty one.
    if (!makeAlbum(folder))
        return paths;
    const QDir album(folder);
    for (const QString &name : album.entryList({namePrefix + QLatin1Char('*')}, QDir::Files, QDir::Name)) {
        const QString suffix = QFileInfo(name).suffix().toUpper();
        if ((kind == Kind::Video ? videoSuffixes : pictureSuffixes).contains(suffix))
            paths.append(album.filePath(name));
    }
    return paths;
}

} // namespace platform
