#include "platform/media/ImagePickerController.h"

#include "platform/core/AppHome.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/media/PhotoAlbum.h"
#include "platform/media/VideoThumbnail.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QCamera>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageCapture>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QTimer>
#include <QUuid>
#include <QVideoWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString itemIdentifier = QStringLiteral("ImagePickerItemCell");
constexpr double pickerBarHeight = 44;
constexpr double gridSpacing = 2;
// Also the number of items in a full section: an item's index is section * gridColumns + row
// throughout.
constexpr int gridColumns = 4;
// Where in a video its still is taken.
constexpr double stillSeconds = 0.5;
const QColor tintColor(0, 122, 255);

// One item of the library grid: the picture, or a video's still with a strip showing its length.
class ImagePickerItemCell : public CollectionViewCell
{
public:
    // The label is made inside the strip, so m_strip must stay declared before m_duration; members
    // are initialised in the order of their declaration.
    explicit ImagePickerItemCell(const QRectF &frame)
        : CollectionViewCell(frame)
        , m_image(new ImageView(contentView()))
        , m_strip(new View(contentView()))
        , m_duration(new Label(m_strip))
    {
        m_image->setContentMode(ImageView::ContentMode::ScaleAspectFill);
        m_image->setClipsToBounds(true);
        m_image->setBackgroundColor(QColor(220, 220, 220));
        m_strip->setBackgroundColor(QColor(0, 0, 0, 140));
        m_duration->setFont(Font::systemFontOfSize(11));
        m_duration->setTextColor(Qt::white);
        m_duration->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layOut();
    }

    QString path() const { return m_path; }

    // Cells are reused, so each call sets the picture, the strip and the text anew; otherwise a
    // picture could show the length of the video that had the cell before it.
    void show(const QString &path, const QPixmap &image, bool video, const QString &duration)
    {
        m_path = path;
        m_image->setImage(image);
        m_strip->setHidden(!video);
        m_duration->setText(video ? QStringLiteral("▶ ") + duration : QString());
        layOut();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CollectionViewCell::resizeEvent(event);
        layOut();
    }

private:
    // Frames are absolute, so this must run again after each change of size. The strip takes the
    // bottom 18 points and the label keeps 4 points free at either side.
    void layOut()
    {
        const QRectF bounds = contentView()->bounds();
        m_image->setFrame(bounds);
        m_strip->setFrame(0, bounds.height() - 18, bounds.width(), 18);
        m_duration->setFrame(4, 0, bounds.width() - 8, 18);
    }

    QString m_path;
    ImageView *m_image;
    View *m_strip;
    Label *m_duration;
};

Button *barTextButton(QWidget *parent, const QString &title, const QColor &color)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(color);
    button->setTitleFont(Font::systemFontOfSize(17));
    return button;
}

// "m:ss", as the device labels a video.
QString durationText(qint64 milliseconds)
{
    // Rounds to the nearest second: 1499 ms gives "0:01" and 59600 ms gives "1:00". Minutes are
    // not carried into hours, so an hour reads "60:00".
    const qint64 seconds = (milliseconds + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A picture read at about the size it is shown, so that the grid stays light.
QPixmap pictureThumbnail(const QString &path, const QSizeF &cellSize)
{
    // The size comes from the file without decoding the picture. Twice the cell's size is wanted,
    // for sharpness: with a cell of 91 points, a 4000 x 3000 picture is read at 242 x 182, which
    // still covers the 182 x 182 square. A picture no larger than that in either direction is read
    // as it is, and an unreadable one gives a null pixmap.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const QSize wanted = (cellSize * 2).toSize();
    if (full.isValid() && full.width() > wanted.width() && full.height() > wanted.height())
        reader.setScaledSize(full.scaled(wanted, Qt::KeepAspectRatioByExpanding));
    return QPixmap::fromImage(reader.read());
}

} // namespace

ImagePickerController::ImagePickerController(QObject *parent)
    : ViewController(parent)
{
}

// The grid holds plain pointers to this object as its source and delegate, so they are cleared in
// case it lives longer. The QPointer is null when the grid is already gone or was never made.
ImagePickerController::~ImagePickerController()
{
    if (m_grid) {
        m_grid->setDataSource(nullptr);
        m_grid->setDelegate(static_cast<CollectionViewDelegate *>(nullptr));
    }
}

// Null until the library's view is loaded, after the grid is destroyed, and for the camera source.
CollectionView *ImagePickerController::collectionView() const
{
    return m_grid.data();
}

bool ImagePickerController::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType)
{
    if (sourceType != SourceType::Camera)
        return true;
    const Settings &settings = Settings::instance();
    return hasCamera() || settings.contains(cameraPhotoSettingKey()) || settings.contains(cameraMovieSettingKey());
}

// A 4000 x 3000 picture gives the 3000 x 3000 square that starts at x = 500, y = 0.
QImage ImagePickerController::editedImage(const QImage &original)
{
    const int side = qMin(original.width(), original.height());
    return original.copy((original.width() - side) / 2, (original.height() - side) / 2, side, side);
}

bool ImagePickerController::wantsMovies() const
{
    return m_mediaTypes.contains(mediaTypeMovie());
}

// Images are the fallback: an empty list or one with only unknown types still asks for pictures.
// Only a list with movies and no images turns them off.
bool ImagePickerController::wantsImages() const
{
    return m_mediaTypes.contains(mediaTypeImage()) || !wantsMovies();
}

// The bar reaches up behind the status bar, so its title and button are placed below
// statusBarHeight. Without a camera loadCamera() adds nothing, and the screen keeps just its bar
// until viewDidAppear() acts.
void ImagePickerController::loadView()
{
    const QSizeF screen = Screen::size();
    auto *view = new View(QRectF(QPointF(), screen));
    const bool camera = m_sourceType == SourceType::Camera;
    view->setBackgroundColor(camera ? QColor(Qt::black) : QColor(Qt::white));

    const double top = Screen::statusBarHeight + pickerBarHeight;
    auto *bar = new View(QRectF(0, 0, screen.width(), top), view);
    bar->setBackgroundColor(camera ? QColor(Qt::black) : QColor(247, 247, 247));
    auto *title = new Label(QRectF(70, Screen::statusBarHeight, screen.width() - 140, pickerBarHeight), bar);
    title->setFont(Font::boldSystemFontOfSize(17));
    title->setTextColor(camera ? QColor(Qt::white) : QColor(Qt::black));
    title->setTextAlignment(Qt::AlignCenter);
    title->setText(camera ? QString() : libraryTitle());
    Button *cancelButton = barTextButton(bar, cancelTitle(), camera ? QColor(Qt::white) : tintColor);
    cancelButton->setFrame(screen.width() - 62, Screen::statusBarHeight + 7, 54, 30);
    connect(cancelButton, &Button::touchUpInside, this, &ImagePickerController::cancel);

    if (camera)
        loadCamera(view, top);
    else
        loadLibrary(view, top);
    setView(view);
}

void ImagePickerController::loadLibrary(View *view, double top)
{
    // Starts from an empty list, so that loading the view again does not double the items.
    m_items.clear();
    if (wantsImages())
        m_items += PhotoAlbum::items(PhotoAlbum::Kind::Picture);
    if (wantsMovies())
        m_items += PhotoAlbum::items(PhotoAlbum::Kind::Video);
    // The album's numbering is its order.
    std::sort(m_items.begin(), m_items.end(), [](const QString &a, const QString &b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });

    const QSizeF screen = Screen::size();
    auto *layout = new CollectionViewFlowLayout;
    // Whole points keep the cells even. A width of 375 gives (375 - 2 * 5) / 4 = 91.25, so 91; the
    // point left over is shared by the outer margins in insetForSectionAtIndex().
    const double side = std::floor((screen.width() - gridSpacing * (gridColumns + 1)) / gridColumns);
    layout->setItemSize(QSizeF(side, side));
    layout->setMinimumInteritemSpacing(gridSpacing);
    layout->setMinimumLineSpacing(gridSpacing);
    m_grid = new CollectionView(QRectF(0, top, screen.width(), screen.height() - top), layout, view);
    m_grid->setBackgroundColor(Qt::white);
    m_grid->registerClass<ImagePickerItemCell>(itemIdentifier);
    m_grid->setDataSource(this);
    m_grid->setDelegate(static_cast<CollectionViewDelegate *>(this));

    if (m_items.isEmpty()) {
        auto *empty = new Label(QRectF(0, top + 120, screen.width(), 30), view);
        empty->setFont(Font::systemFontOfSize(17));
        empty->setTextColor(QColor(142, 142, 147));
        empty->setTextAlignment(Qt::AlignCenter);
        empty->setText(emptyLibraryText());
    }

    // Stills are asked for only now because showStill() uses m_grid and looks the path up in
    // m_items. They are asked for at twice the cell's size, like the pictures.
    for (const QString &path : std::as_const(m_items)) {
        if (PhotoAlbum::kindOf(path) != PhotoAlbum::Kind::Video)
            continue;
        VideoThumbnail::request(QUrl::fromLocalFile(path), stillSeconds, (layout->itemSize() * 2).toSize(), this,
                                [this, path](const QImage &image, qint64 duration) {
                                    showStill(path, QPixmap::fromImage(image), durationText(duration));
                                });
    }
    m_grid->reloadData();
}

// Stores the still before it looks for the cell: an item without a cell at the moment gets its
// still from the hashes when cellForItemAtIndexPath() makes one. A cell that exists is updated in
// place, without reloading the grid.
void ImagePickerController::showStill(const QString &path, const QPixmap &still, const QString &duration)
{
    m_stills.insert(path, still);
    m_durations.insert(path, duration);
    if (auto *cell = static_cast<ImagePickerItemCell *>(m_grid->cellForItemAtIndexPath(indexPathOfItem(int(m_items.indexOf(path))))))
        cell->show(path, still, true, duration);
}

// Item 6 is at row 2 of section 1. cellForItemAtIndexPath() and didSelectItemAtIndexPath() reverse
// this as 1 * 4 + 2, so the three must change together.
IndexPath ImagePickerController::indexPathOfItem(int index)
{
    return IndexPath::forItem(index % gridColumns, index / gridColumns);
}

// Rounds up, so that a last line that is not full has its section: 9 items give (9 + 3) / 4 = 3,
// and none give 0.
int ImagePickerController::numberOfSectionsInCollectionView(CollectionView *view)
{
    Q_UNUSED(view);
    return int((m_items.size() + gridColumns - 1) / gridColumns);
}

// With 9 items, section 2 has min(4, 9 - 8) = 1.
int ImagePickerController::numberOfItemsInSection(CollectionView *view, int section)
{
    Q_UNUSED(view);
    return int(qMin<qsizetype>(gridColumns, m_items.size() - qsizetype(section) * gridColumns));
}

// The flow layout spreads a line that is not full; the device's grid keeps its items at the
// left. The right inset of a line leaves room for exactly its items.
QMarginsF ImagePickerController::insetForSectionAtIndex(CollectionView *view, CollectionViewFlowLayout *layout, int section)
{
    // At a width of 375 with cells of 91, the left inset is (375 - 364 - 6) / 2 = 2.5. A full line
    // gets the same on the right; a line with one item gets 375 - 2.5 - 91 = 281.5, so there is no
    // room to spread.
    const double side = layout->itemSize().width();
    const double width = view->bounds().width();
    const double left = (width - gridColumns * side - (gridColumns - 1) * gridSpacing) / 2;
    const int count = numberOfItemsInSection(view, section);
    const double right = width - left - count * side - (count - 1) * gridSpacing;
    // Each section brings the gap below it, so only the first needs one above; a top inset on the
    // others would double the space between lines.
    return QMarginsF(left, section == 0 ? gridSpacing : 0, right, gridSpacing);
}

CollectionViewCell *ImagePickerController::cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath)
{
    // The cast relies on loadLibrary() having registered ImagePickerItemCell under this
    // identifier.
    auto *cell = static_cast<ImagePickerItemCell *>(view->dequeueReusableCellWithReuseIdentifier(itemIdentifier, indexPath));
    const QString path = m_items.value(indexPath.section * gridColumns + indexPath.row);
    // A video whose still has not come yet gets a null pixmap and no length; showStill() fills
    // them in. Pictures are read here, each time a cell is asked for.
    if (PhotoAlbum::kindOf(path) == PhotoAlbum::Kind::Video)
        cell->show(path, m_stills.value(path), true, m_durations.value(path));
    else
        cell->show(path, pictureThumbnail(path, view->collectionViewLayout()->itemSize()), false, {});
    return cell;
}

void ImagePickerController::didSelectItemAtIndexPath(CollectionView *view, const IndexPath &indexPath)
{
    // Deselected first, as the grid can stay on show: pick() returns without an answer when a
    // picture cannot be read.
    view->deselectItemAtIndexPath(indexPath);
    pick(m_items.value(indexPath.section * gridColumns + indexPath.row));
}

void ImagePickerController::loadCamera(View *view, double top)
{
    if (!hasCamera())
        return;
    const QSizeF screen = Screen::size();
    constexpr double bottomBarHeight = 96;
    auto *viewfinder = new QVideoWidget(view);
    viewfinder->setGeometry(QRectF(0, top, screen.width(), screen.height() - top - bottomBarHeight).toRect());
    m_session = new QMediaCaptureSession(this);
    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_session->setCamera(m_camera);
    m_session->setVideoOutput(viewfinder);
    // An error that comes after the answer does nothing, because cancel() checks m_answered.
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &error) {
        qInfo().noquote() << QStringLiteral("ImagePickerController: camera failed: %1").arg(error);
        cancel();
    });

    // One shutter serves one kind of shot: when both images and movies are asked for, the camera
    // records movies.
    m_shutter = barTextButton(view, wantsMovies() ? QStringLiteral("录像") : QStringLiteral("拍照"), Qt::white);
    m_shutter->setFrame(screen.width() / 2 - 40, screen.height() - bottomBarHeight / 2 - 20, 80, 40);
    if (wantsMovies()) {
        m_recorder = new QMediaRecorder(this);
        m_recorder->setQuality(m_videoQuality == VideoQuality::High  ? QMediaRecorder::HighQuality
                               : m_videoQuality == VideoQuality::Low ? QMediaRecorder::LowQuality
                                                                     : QMediaRecorder::NormalQuality);
        m_session->setRecorder(m_recorder);
        // Stopping is what delivers the movie: the shutter only calls stop(), and the file is
        // picked once the recorder reports the stopped state. An empty location means that nothing
        // was written. The recording already lies in the temporary folder under a name of its own,
        // so it is passed on without a copy.
        connect(m_recorder, &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
            m_shutter->setTitle(state == QMediaRecorder::RecordingState ? QStringLiteral("停止") : QStringLiteral("录像"));
            if (state == QMediaRecorder::StoppedState && !m_recorder->actualLocation().isEmpty())
                pickMovie(m_recorder->actualLocation().toLocalFile(), false);
        });
        connect(m_recorder, &QMediaRecorder::errorOccurred, this, [this](QMediaRecorder::Error, const QString &error) {
            qInfo().noquote() << QStringLiteral("ImagePickerController: recording failed: %1").arg(error);
            cancel();
        });
        connect(m_shutter, &Button::touchUpInside, this, [this] {
            if (m_recorder->recorderState() == QMediaRecorder::RecordingState) {
                m_recorder->stop();
                return;
            }
            // A fresh name for each recording, without a suffix. The recorder may settle on a
            // different file name, so the handler above asks for actualLocation() and not for this
            // one.
            m_recorder->setOutputLocation(
                QUrl::fromLocalFile(QDir(AppHome::tmpPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces))));
            m_recorder->record();
        });
    } else {
        m_imageCapture = new QImageCapture(this);
        m_session->setImageCapture(m_imageCapture);
        // The picture is taken from memory; no file is written for it.
        connect(m_imageCapture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) { pickImage(image); });
        connect(m_imageCapture, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &error) {
            qInfo().noquote() << QStringLiteral("ImagePickerController: capture failed: %1").arg(error);
            cancel();
        });
        connect(m_shutter, &Button::touchUpInside, m_imageCapture, &QImageCapture::capture);
    }
    // Started last, so that the error handler and the shutter are connected before the camera can
    // report anything.
    m_camera->start();
}

void ImagePickerController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    // Dark text over the library's light bar, light over the camera's black one.
    m_statusBarStyle.appearing(m_sourceType == SourceType::Camera ? Device::StatusBarStyle::LightContent
                                                                  : Device::StatusBarStyle::Default);
}

// Pairs with appearing() in viewWillAppear(); the two must stay matched so that the picker's
// status bar style ends with its screen.
void ImagePickerController::viewWillDisappear(bool animated)
{
    Q_UNUSED(animated);
    m_statusBarStyle.disappearing();
}

void ImagePickerController::viewDidAppear(bool animated)
{
    Q_UNUSED(animated);
    // Does nothing with a real camera, where the shutter decides. m_shotTaken keeps a second
    // appearance, such as after another screen covered this one, from taking the shot again.
    if (m_sourceType != SourceType::Camera || m_camera || m_shotTaken)
        return;
    m_shotTaken = true;
    // Answered from the event loop, so that the delegate may dismiss the picker at once.
    QTimer::singleShot(0, this, &ImagePickerController::takeStandInShot);
}

void ImagePickerController::takeStandInShot()
{
    // Movies win over images here too, as in loadCamera(), so the setting matches the kind that is
    // delivered.
    const QString key = wantsMovies() ? cameraMovieSettingKey() : cameraPhotoSettingKey();
    const QString path = Settings::instance().value(key);
    if (path.isEmpty()) {
        qInfo().noquote() << QStringLiteral("ImagePickerController: no camera and no \"%1\" setting: cancelled").arg(key);
        cancel();
        return;
    }
    if (wantsMovies()) {
        // Copied, because the delegate may move the file it gets and the one named by the setting
        // has to stay.
        pickMovie(path, true);
        return;
    }
    const QImage image(path);
    if (image.isNull()) {
        qInfo().noquote() << QStringLiteral("ImagePickerController: %1 is no picture: cancelled").arg(path);
        cancel();
        return;
    }
    pickImage(image);
}

// A video is answered with a copy. A picture is read again at full size, turned as its metadata
// says, since the grid holds only a reduced one. If that fails, the picker stays open without an
// answer and another item can be chosen.
void ImagePickerController::pick(const QString &path)
{
    if (PhotoAlbum::kindOf(path) == PhotoAlbum::Kind::Video) {
        pickMovie(path, true);
        return;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        qInfo().noquote() << QStringLiteral("ImagePickerController: %1 cannot be read: %2").arg(path, reader.errorString());
        return;
    }
    pickImage(image);
}

// The original is included even when editing is allowed; the cropped square is an extra entry, and
// its key is absent otherwise.
void ImagePickerController::pickImage(const QImage &image)
{
    QVariantMap info{{mediaTypeKey(), mediaTypeImage()}, {originalImageKey(), image}};
    if (m_allowsEditing)
        info.insert(editedImageKey(), editedImage(image));
    finish(info);
}

void ImagePickerController::pickMovie(const QString &path, bool copy)
{
    QString moviePath = path;
    // "clip.mov" becomes "trim.<uuid>.mov": the suffix is kept and the name is new each time,
    // which matters because QFile::copy() does not overwrite an existing file.
    if (copy) {
        // The delegate gets a copy of its own in the temporary folder, as from the device.
        moviePath = QDir(AppHome::tmpPath())
                        .filePath(QStringLiteral("trim.%1.%2").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), QFileInfo(path).suffix()));
        if (!QFile::copy(path, moviePath)) {
            qInfo().noquote() << QStringLiteral("ImagePickerController: %1 cannot be copied: cancelled").arg(path);
            cancel();
            return;
        }
        // QFile::copy() takes over the source's permissions, so the copy of a read-only file would
        // be read-only too; the owner gets write access here.
        QFile::setPermissions(moviePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    finish({{mediaTypeKey(), mediaTypeMovie()}, {mediaURLKey(), QUrl::fromLocalFile(moviePath)}});
}

// The flag is set before anything else, because stopping the camera or calling the delegate can
// lead back here or to cancel(). The delegate comes last, as it may dismiss the picker.
void ImagePickerController::finish(const QVariantMap &info)
{
    if (m_answered)
        return;
    m_answered = true;
    if (m_camera)
        m_camera->stop();
    if (m_delegate.didFinishPickingMediaWithInfo)
        m_delegate.didFinishPickingMediaWithInfo(this, info);
    else
        dismissViewController(true);
}

// The counterpart of finish(), with the same order and the same flag: a cancel during a recording
// also drops the movie that the stopped recorder may still report.
void ImagePickerController::cancel()
{
    if (m_answered)
        return;
    m_answered = true;
    if (m_camera)
        m_camera->stop();
    if (m_delegate.imagePickerControllerDidCancel)
        m_delegate.imagePickerControllerDidCancel(this);
    else
        dismissViewController(true);
}

} // namespace platform
