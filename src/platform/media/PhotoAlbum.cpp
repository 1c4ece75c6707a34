#include "platform/media/PhotoAlbum.h"

#include "platform/core/AppHome.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

namespace {

const QString namePrefix = QStringLiteral("IMG_");
const QString nameSuffix = QStringLiteral(".JPG");

// The number after the highest one the album's pictures carry.
int nextNumber(const QDir &album)
{
    static const QRegularExpression numbered(QStringLiteral("^IMG_(\\d+)\\.JPG$"));
    int highest = 0;
    const QStringList names = album.entryList({namePrefix + QLatin1Char('*') + nameSuffix}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch())
            highest = qMax(highest, match.captured(1).toInt());
    }
    return highest + 1;
}

PhotoAlbum::Written failed(const QString &reason)
{
    return {QString(), QStringLiteral("无法写入相册：%1").arg(reason)};
}

} // namespace

QString PhotoAlbum::folderPath()
{
    return AppHome::root() + QStringLiteral("/Media/DCIM/100APPLE");
}

PhotoAlbum::Written PhotoAlbum::writeImage(const QImage &image)
{
    if (image.isNull())
        return failed(QStringLiteral("没有图片"));
    const QString folder = folderPath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("相册文件夹 %1 无法创建").arg(folder));
    const QDir album(folder);
    const QString path = album.filePath(namePrefix + QStringLiteral("%1").arg(nextNumber(album), 4, 10, QLatin1Char('0')) + nameSuffix);

    // The picture goes to a temporary file beside its place and is renamed into it once whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return failed(writer.errorString());
    }
    if (!file.commit())
        return failed(file.errorString());
    return {path, QString()};
}

} // namespace platform
