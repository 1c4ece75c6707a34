#include "platform/media/WebFilePicker.h"

#include "platform/core/AppHome.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/ImageRepresentation.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/DeviceWindow.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUuid>

#include <memory>

namespace platform {

namespace {

struct Wanted
{
    bool pictures = false;
    bool movies = false;
};

// A field that names neither pictures nor movies is offered both, as the device's picker offers
// nothing else.
Wanted wantedBy(const QStringList &acceptedMimeTypes)
{
    static const QStringList pictureSuffixes{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                             QStringLiteral(".gif"), QStringLiteral(".bmp"), QStringLiteral(".heic")};
    static const QStringList movieSuffixes{QStringLiteral(".mp4"), QStringLiteral(".mov"), QStringLiteral(".m4v"), QStringLiteral(".3gp")};
    Wanted wanted;
    for (const QString &accepted : acceptedMimeTypes) {
        const QString type = accepted.trimmed().toLower();
        wanted.pictures = wanted.pictures || type.startsWith(QLatin1String("image/")) || pictureSuffixes.contains(type);
        wanted.movies = wanted.movies || type.startsWith(QLatin1String("video/")) || movieSuffixes.contains(type);
    }
    if (!wanted.pictures && !wanted.movies)
        return {true, true};
    return wanted;
}

ViewController *topScreen(QWidget *view)
{
    auto *window = qobject_cast<DeviceWindow *>(view->window());
    ViewController *root = window ? window->rootViewController() : nullptr;
    return root ? root->frontmostPresentedViewController() : nullptr;
}

// The picked picture as a file of its own, under the name the device gives an uploaded photo.
QString pictureFile(const QImage &image)
{
    const QString folder = QDir(AppHome::tmpPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString path = QDir(folder).filePath(QStringLiteral("image.jpg"));
    const QByteArray jpeg = ImageRepresentation::JPEGRepresentation(image, 0.8);
    QFile file(path);
    if (jpeg.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        return {};
    return path;
}

QStringList pickedFiles(const QVariantMap &info)
{
    if (info.value(ImagePickerController::mediaTypeKey()).toString() == ImagePickerController::mediaTypeMovie()) {
        const QString movie = info.value(ImagePickerController::mediaURLKey()).toUrl().toLocalFile();
        return movie.isEmpty() ? QStringList() : QStringList{movie};
    }
    const QString picture = pictureFile(info.value(ImagePickerController::originalImageKey()).value<QImage>());
    return picture.isEmpty() ? QStringList() : QStringList{picture};
}

void presentPicker(QWidget *view, ImagePickerController::SourceType source, const QStringList &mediaTypes,
                   const std::function<void(const QStringList &)> &chosen)
{
    ViewController *top = topScreen(view);
    if (!top) {
        chosen({});
        return;
    }
    auto *picker = new ImagePickerController;
    picker->setSourceType(source);
    picker->setMediaTypes(mediaTypes);
    picker->setDelegate({[chosen](ImagePickerController *picked, const QVariantMap &info) {
                             picked->dismissViewController(true);
                             chosen(pickedFiles(info));
                         },
                         [chosen](ImagePickerController *cancelled) {
                             cancelled->dismissViewController(true);
                             chosen({});
                         }});
    // The page waits for an answer however the picker goes.
    QObject::connect(picker, &QObject::destroyed, [chosen] { chosen({}); });
    top->presentViewController(picker, true);
}

} // namespace

void WebFilePicker::install()
{
    WebView::setFileChooser(&WebFilePicker::choose);
}

void WebFilePicker::choose(QWidget *view, const WebView::FileRequest &request, std::function<void(const QStringList &files)> chosen)
{
    // Told once, whichever way the sheet and the picker end.
    auto told = std::make_shared<bool>(false);
    auto tell = [told, chosen = std::move(chosen)](const QStringList &files) {
        if (!std::exchange(*told, true))
            chosen(files);
    };
    const Wanted wanted = wantedBy(request.acceptedMimeTypes);
    QStringList mediaTypes;
    if (wanted.pictures)
        mediaTypes.append(ImagePickerController::mediaTypeImage());
    if (wanted.movies)
        mediaTypes.append(ImagePickerController::mediaTypeMovie());
    auto *sheet = new ActionSheet(QString(), cancelTitle(), QString(), {cameraTitle(wanted.pictures), libraryTitle()});
    const QPointer<QWidget> page = view;
    sheet->setClickedButtonAtIndex([page, tell, mediaTypes, wanted](ActionSheet *, int buttonIndex) {
        if (!page || buttonIndex > 1) {
            tell({});
            return;
        }
        if (buttonIndex == 0)
            presentPicker(page, ImagePickerController::SourceType::Camera,
                          {wanted.pictures ? ImagePickerController::mediaTypeImage() : ImagePickerController::mediaTypeMovie()}, tell);
        else
            presentPicker(page, ImagePickerController::SourceType::PhotoLibrary, mediaTypes, tell);
    });
    sheet->showInView(view);
}

} // namespace platform
