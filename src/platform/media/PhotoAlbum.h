#pragma once

#include <QString>
#include <QStringList>

class QImage;

namespace platform {

// The device's saved-photos album: a folder under the app home that pictures are written
// into, each as a new JPEG file that lands whole or not at all. A device is never without
// pictures: the album starts with the samples installed in the bundle's "SampleAlbum" folder.
class PhotoAlbum
{
public:
    enum class Kind { Picture, Video };

    // What a write left: the new file's path, or why there is none, in the system's short words.
    struct Written
    {
        QString path;
        QString errorDescription;

        bool succeeded() const { return !path.isEmpty(); }
    };

    // Under the current app home, so that it follows a change of home.
    static QString folderPath();
    // Writes the image as the album's next picture ("IMG_0001.JPG", then "IMG_0002.JPG", ...);
    // a failed write leaves the album as it was.
    static Written writeImage(const QImage &image);
    // The album's pictures or videos, oldest first.
    static QStringList items(Kind kind);
    static Kind kindOf(const QString &path);

    static constexpr int jpegQuality = 92;
};

} // namespace platform
