#pragma once

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ScreenStatusBarStyle.h"
#include "platform/ui/ViewController.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaRecorder;

namespace platform {

class Button;
class CollectionView;
class ImagePickerController;

// What the picker tells its delegate. Each call is optional: a picker whose delegate does not
// answer a call dismisses itself, as the device's does.
struct ImagePickerControllerDelegate
{
    // The info holds the media type and either the original image (and the edited one when
    // editing is allowed) or the URL of a movie file the delegate may copy or move.
    std::function<void(ImagePickerController *, const QVariantMap &info)> didFinishPickingMediaWithInfo;
    std::function<void(ImagePickerController *)> imagePickerControllerDidCancel;
};

// The device's image picker, presented modally. From the photo library it shows the photo
// album's pictures or videos in a grid and a tap picks one. From the camera it takes a picture
// or records a movie when a camera exists; without one it takes the file named by the setting
// "camera-photo" or "camera-movie", and with neither it cancels.
class ImagePickerController : public ViewController, private CollectionViewDataSource, private CollectionViewDelegate
{
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    enum class VideoQuality { High, Medium, Low };

    static QString mediaTypeImage() { return QStringLiteral("public.image"); }
    static QString mediaTypeMovie() { return QStringLiteral("public.movie"); }
    // The info's keys.
    static QString mediaTypeKey() { return QStringLiteral("UIImagePickerControllerMediaType"); }
    static QString originalImageKey() { return QStringLiteral("UIImagePickerControllerOriginalImage"); }
    static QString editedImageKey() { return QStringLiteral("UIImagePickerControllerEditedImage"); }
    static QString mediaURLKey() { return QStringLiteral("UIImagePickerControllerMediaURL"); }
    // The files that stand in for a camera.
    static QString cameraPhotoSettingKey() { return QStringLiteral("camera-photo"); }
    static QString cameraMovieSettingKey() { return QStringLiteral("camera-movie"); }

    static bool isSourceTypeAvailable(SourceType sourceType);
    static bool hasCamera();
    // The part of a picture the device's square crop box holds when it opens: the centred
    // square.
    static QImage editedImage(const QImage &original);

    explicit ImagePickerController(QObject *parent = nullptr);
    ~ImagePickerController() override;

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType sourceType) { m_sourceType = sourceType; }
    // Images by default.
    QStringList mediaTypes() const { return m_mediaTypes; }
    void setMediaTypes(const QStringList &mediaTypes) { m_mediaTypes = mediaTypes; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allowsEditing) { m_allowsEditing = allowsEditing; }
    VideoQuality videoQuality() const { return m_videoQuality; }
    void setVideoQuality(VideoQuality quality) { m_videoQuality = quality; }
    void setDelegate(ImagePickerControllerDelegate delegate) { m_delegate = std::move(delegate); }

    // The library's items on show, oldest first; each line of the grid is a section.
    QStringList items() const { return m_items; }
    static IndexPath indexPathOfItem(int index);
    CollectionView *collectionView() const;

    static QString libraryTitle() { return QStringLiteral("相机胶卷"); }
    static QString cancelTitle() { return QStringLiteral("取消"); }
    static QString emptyLibraryText() { return QStringLiteral("没有照片或视频"); }

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool wantsMovies() const;
    bool wantsImages() const;
    void loadLibrary(View *view, double top);
    void loadCamera(View *view, double top);
    void takeStandInShot();
    void pick(const QString &path);
    void pickImage(const QImage &image);
    void pickMovie(const QString &path, bool copy);
    void finish(const QVariantMap &info);
    void cancel();
    void showStill(const QString &path, const QPixmap &still, const QString &duration);

    int numberOfSectionsInCollectionView(CollectionView *view) override;
    int numberOfItemsInSection(CollectionView *view, int section) override;
    QMarginsF insetForSectionAtIndex(CollectionView *view, CollectionViewFlowLayout *layout, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *view, const IndexPath &indexPath) override;

    SourceType m_sourceType = SourceType::PhotoLibrary;
    QStringList m_mediaTypes{mediaTypeImage()};
    bool m_allowsEditing = false;
    VideoQuality m_videoQuality = VideoQuality::Medium;
    ImagePickerControllerDelegate m_delegate;
    bool m_answered = false;
    ScreenStatusBarStyle m_statusBarStyle;
    bool m_shotTaken = false;

    QStringList m_items;
    QPointer<CollectionView> m_grid;
    // Video stills and durations by path, made once each.
    QHash<QString, QPixmap> m_stills;
    QHash<QString, QString> m_durations;

    QMediaCaptureSession *m_session = nullptr;
    QCamera *m_camera = nullptr;
    QImageCapture *m_imageCapture = nullptr;
    QMediaRecorder *m_recorder = nullptr;
    Button *m_shutter = nullptr;
};

} // namespace platform
