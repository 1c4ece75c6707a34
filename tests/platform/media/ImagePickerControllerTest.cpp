#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/core/AppHome.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/PhotoAlbum.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

using Source = ImagePickerController::SourceType;

// A landscape picture whose left, middle and right thirds differ, so that a crop shows where it
// was taken from.
QImage landscape()
{
    QImage image(300, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 100, 120, Qt::red);
    painter.fillRect(100, 0, 100, 120, Qt::green);
    painter.fillRect(200, 0, 100, 120, Qt::blue);
    return image;
}

// The pictures pass through JPEG files, which shift colours a little, so each channel may stray by
// up to 39. Pure red, green and blue differ from one another by 255 in two channels, so the
// tolerance cannot confuse them.
bool near(QRgb actual, const QColor &expected)
{
    const QColor colour(actual);
    return qAbs(colour.red() - expected.red()) < 40 && qAbs(colour.green() - expected.green()) < 40
           && qAbs(colour.blue() - expected.blue()) < 40;
}

} // namespace

// The image picker over the photo album and the camera's stand-in files, presented as a person
// meets it and answered through its delegate.
class ImagePickerControllerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<DeviceWindow> m_window;
    // Handed to the window in init() and never deleted by the test; the QPointer turns null if the
    // controller is destroyed.
    QPointer<ViewController> m_root;
    // The info map of each pick, in order. Qt Test runs all the functions on one object, so init()
    // has to clear this and m_cancels.
    QList<QVariantMap> m_picked;
    int m_cancels = 0;

    // A picker over the root screen whose delegate dismisses it, as the screens' do.
    ImagePickerController *present(Source source, const QStringList &mediaTypes, bool allowsEditing)
    {
        // Source, media types, editing and delegate are all set before the picker is presented.
        // Callers use the returned pointer only until their tap, since the answer to it dismisses
        // the picker.
        auto *picker = new ImagePickerController;
        picker->setSourceType(source);
        picker->setMediaTypes(mediaTypes);
        picker->setAllowsEditing(allowsEditing);
        // The first callback takes a pick and the second a cancel. The cancel dismisses with
        // animation, so tests wait for presentedViewController() to become null instead of
        // checking it at once.
        picker->setDelegate({[this](ImagePickerController *sender, const QVariantMap &info) {
                                 m_picked.append(info);
                                 sender->dismissViewController(false);
                             },
                             [this](ImagePickerController *sender) {
                                 ++m_cancels;
                                 sender->dismissViewController(true);
                             }});
        m_root->presentViewController(picker, false);
        return picker;
    }

    // The album of this test: two pictures, then the sample clip.
    QString fillAlbum()
    {
        // This picture only takes the first place, so that the landscape is item 1 and a test can
        // tell that the tapped row was the one picked.
        PhotoAlbum::writeImage(QImage(QSize(40, 40), QImage::Format_RGB32));
        PhotoAlbum::writeImage(landscape());
        const QString clip = QDir(PhotoAlbum::folderPath()).filePath(QStringLiteral("IMG_0003.MP4"));
        QFile file(clip);
        // A result of 0 or less covers both a failed write and an empty clip from the portal.
        // Callers must check for the empty path this returns. The QFile closes on leaving the
        // function, so the clip is complete before a picker reads it.
        if (!file.open(QIODevice::WriteOnly) || file.write(m_harness->portal().data().file(QStringLiteral("videos/clip.mp4"))) <= 0)
            return {};
        return clip;
    }

    static CollectionViewCell *cellAt(ImagePickerController *picker, int row)
    {
        return picker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(row));
    }

    // False while the cell, its image view or the image itself is missing, so it can be polled
    // until the picture has been loaded.
    static bool cellShowsImage(ImagePickerController *picker, int row)
    {
        CollectionViewCell *cell = cellAt(picker, row);
        auto *image = cell ? ViewQuery::first<ImageView>(cell, false) : nullptr;
        return image && !image->image().isNull();
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_window = std::make_unique<DeviceWindow>();
        m_root = new ViewController;
        m_window->setRootViewController(m_root);
        m_window->show();
        m_picked.clear();
        m_cancels = 0;
    }

    void cleanup()
    {
        // The reverse of init(): the screens go while the harness they were built on still stands.
        m_window.reset();
        m_harness.reset();
    }

    void libraryImageIsPickedWithItsSquare_data()
    {
        QTest::addColumn<bool>("allowsEditing");

        QTest::newRow("editing allowed") << true;
        QTest::newRow("as taken") << false;
    }

    void libraryImageIsPickedWithItsSquare()
    {
        QFETCH(bool, allowsEditing);
        QVERIFY(!fillAlbum().isEmpty());
        ImagePickerController *picker = present(Source::PhotoLibrary, {ImagePickerController::mediaTypeImage()}, allowsEditing);
        // The album holds three files, but the clip is filtered out because only images were asked
        // for.
        QCOMPARE(picker->items().size(), 2);
        QCOMPARE(QFileInfo(picker->items().last()).fileName(), QStringLiteral("IMG_0002.JPG"));
        QVERIFY(ViewQuery::byText(picker->view(), ImagePickerController::libraryTitle()));
        QTRY_VERIFY(cellShowsImage(picker, 1));

        Touch::tap(cellAt(picker, 1));
        // Checked without waiting: the pick must reach the delegate within the tap itself.
        QCOMPARE(m_picked.size(), 1);
        const QVariantMap info = m_picked.first();
        QCOMPARE(info.value(ImagePickerController::mediaTypeKey()).toString(), ImagePickerController::mediaTypeImage());
        const QImage original = info.value(ImagePickerController::originalImageKey()).value<QImage>();
        QCOMPARE(original.size(), QSize(300, 120));
        // x = 20 lies in the red third (0 to 99) and x = 280 in the blue one (200 to 299), so the
        // original is neither cropped nor mirrored.
        QVERIFY(near(original.pixel(20, 60), Qt::red));
        QVERIFY(near(original.pixel(280, 60), Qt::blue));
        QCOMPARE(info.contains(ImagePickerController::editedImageKey()), allowsEditing);
        if (allowsEditing) {
            const QImage edited = info.value(ImagePickerController::editedImageKey()).value<QImage>();
            // The centred square: all green but a band of red and of blue at its sides.
            QCOMPARE(edited.size(), QSize(120, 120));
            // The square starts at (300 - 120) / 2 = 90 and covers columns 90 to 209 of the
            // original. Its pixel 2 is column 92, still red; 60 is column 150, green; 117 is
            // column 207, already blue.
            QVERIFY(near(edited.pixel(2, 60), Qt::red));
            QVERIFY(near(edited.pixel(60, 60), Qt::green));
            QVERIFY(near(edited.pixel(117, 60), Qt::blue));
        }
        QCOMPARE(m_cancels, 0);
        QTRY_VERIFY(!m_root->presentedViewController());
    }

    // A movie comes as a file of its own, which the delegate may keep or move.
    void libraryMovieComesAsAReadableFile()
    {
        const QString clip = fillAlbum();
        QVERIFY(!clip.isEmpty());
        ImagePickerController *picker = present(Source::PhotoLibrary, {ImagePickerController::mediaTypeMovie()}, true);
        // The same album as for the images, now filtered the other way: both pictures drop out and
        // the clip is item 0.
        QCOMPARE(picker->items(), QStringList{clip});
        // The cell shows the clip's still once it is made.
        QTRY_VERIFY_WITH_TIMEOUT(cellShowsImage(picker, 0), 15000);
        QVERIFY(ViewQuery::byText(cellAt(picker, 0), QStringLiteral("▶ 0:03")));

        Touch::tap(cellAt(picker, 0));
        QCOMPARE(m_picked.size(), 1);
        const QVariantMap info = m_picked.first();
        QCOMPARE(info.value(ImagePickerController::mediaTypeKey()).toString(), ImagePickerController::mediaTypeMovie());
        // Editing is allowed here, yet a movie must bring no image, only its URL.
        QVERIFY(!info.contains(ImagePickerController::originalImageKey()));
        const QUrl url = info.value(ImagePickerController::mediaURLKey()).toUrl();
        QVERIFY(url.isLocalFile());
        QVERIFY(url.toLocalFile() != clip);
        QVERIFY(url.toLocalFile().startsWith(AppHome::tmpPath()));
        QFile picked(url.toLocalFile());
        QVERIFY(picked.open(QIODevice::ReadOnly));
        QFile original(clip);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(picked.readAll(), original.readAll());
        // Removing the picked file must leave the album's clip in place, since a delegate may do
        // just that.
        QVERIFY(QFile::remove(url.toLocalFile()));
        QVERIFY(QFile::exists(clip));
    }

    // Four to a line, the last line kept at the left, in the album's order.
    void gridLinesUpTheAlbum()
    {
        // Each picture gets its own width, 30 to 35, by which the pick at the end is recognised.
        for (int i = 0; i < 6; ++i) {
            QImage image(QSize(30 + i, 20), QImage::Format_RGB32);
            image.fill(Qt::gray);
            QVERIFY(PhotoAlbum::writeImage(image).succeeded());
        }
        ImagePickerController *picker = present(Source::PhotoLibrary, {ImagePickerController::mediaTypeImage()}, false);
        QCOMPARE(picker->items().size(), 6);
        QTRY_VERIFY(cellShowsImage(picker, 5));
        const auto frameOf = [picker](int index) { return cellAt(picker, index)->frame(); };
        // With four to a line, items 4 and 5 open the second line and must stand under items 0 and
        // 1.
        QCOMPARE(frameOf(4).left(), frameOf(0).left());
        QCOMPARE(frameOf(5).left(), frameOf(1).left());
        QVERIFY(frameOf(4).top() > frameOf(3).bottom());
        QCOMPARE(frameOf(3).top(), frameOf(0).top());
        // The grid is centred on the screen.
        QCOMPARE(frameOf(0).left(), picker->collectionView()->bounds().width() - frameOf(3).right());

        Touch::tap(cellAt(picker, 5));
        QCOMPARE(m_picked.size(), 1);
        // Item 5 was written with width 30 + 5 = 35, so cell order and album order agree.
        QCOMPARE(m_picked.first().value(ImagePickerController::originalImageKey()).value<QImage>().width(), 35);
    }

    void emptyLibrarySaysSo()
    {
        ImagePickerController *picker = present(Source::PhotoLibrary, {ImagePickerController::mediaTypeImage()}, false);
        QVERIFY(picker->items().isEmpty());
        QVERIFY(ViewQuery::byText(picker->view(), ImagePickerController::emptyLibraryText()));
    }

    void cancelIsTold_data()
    {
        QTest::addColumn<bool>("answered");

        QTest::newRow("delegate answers") << true;
        QTest::newRow("delegate does not answer: the picker goes by itself") << false;
    }

    void cancelIsTold()
    {
        QFETCH(bool, answered);
        QVERIFY(!fillAlbum().isEmpty());
        ImagePickerController *picker = present(Source::PhotoLibrary, {ImagePickerController::mediaTypeImage()}, false);
        // Replacing the delegate after presenting leaves both callbacks unset, so m_cancels stays
        // 0 and the picker has to dismiss itself.
        if (!answered)
            picker->setDelegate({});
        Touch::tap(ViewQuery::byText(picker->view(), ImagePickerController::cancelTitle()));
        QCOMPARE(m_cancels, answered ? 1 : 0);
        QVERIFY(m_picked.isEmpty());
        QTRY_VERIFY(!m_root->presentedViewController());
    }

    // The library's light bar gets dark status-bar text; the screen below gets its own back.
    void libraryShowsDarkStatusText()
    {
        Device &device = Device::currentDevice();
        // Set before presenting, to a style other than the library's, so that both the change and
        // the return to it can be seen.
        device.setStatusBarStyle(Device::StatusBarStyle::LightContent);
        QVERIFY(!fillAlbum().isEmpty());
        ImagePickerController *picker = present(Source::PhotoLibrary, {ImagePickerController::mediaTypeImage()}, false);
        QTRY_VERIFY(picker->isOnScreen());
        QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::Default);
        Touch::tap(ViewQuery::byText(picker->view(), ImagePickerController::cancelTitle()));
        QTRY_VERIFY(!m_root->presentedViewController());
        QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::LightContent);
    }

    void cameraTakesItsStandIn_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("setting");

        QTest::newRow("photo") << ImagePickerController::mediaTypeImage() << ImagePickerController::cameraPhotoSettingKey();
        QTest::newRow("movie") << ImagePickerController::mediaTypeMovie() << ImagePickerController::cameraMovieSettingKey();
    }

    void cameraTakesItsStandIn()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, setting);
        if (ImagePickerController::hasCamera())
            QSKIP("a camera is present, so the picker shows its viewfinder instead of the stand-in");
        const bool movie = mediaType == ImagePickerController::mediaTypeMovie();
        const QString standIn = QDir(m_harness->homePath()).filePath(movie ? QStringLiteral("shot.mp4") : QStringLiteral("shot.jpg"));
        if (movie) {
            // The file is local to this block and closes at its end, so the whole movie is on disk
            // before the setting names it.
            QFile file(standIn);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(m_harness->portal().data().file(QStringLiteral("videos/clip.mp4")));
        } else {
            QVERIFY(landscape().save(standIn));
        }
        QVERIFY(!ImagePickerController::isSourceTypeAvailable(Source::Camera));
        Settings::instance().setCommandLineValue(setting, standIn);
        QVERIFY(ImagePickerController::isSourceTypeAvailable(Source::Camera));

        present(Source::Camera, {mediaType}, true);
        QTRY_COMPARE(m_picked.size(), 1);
        const QVariantMap info = m_picked.first();
        QCOMPARE(info.value(ImagePickerController::mediaTypeKey()).toString(), mediaType);
        if (movie) {
            QFile picked(info.value(ImagePickerController::mediaURLKey()).toUrl().toLocalFile());
            QVERIFY(picked.open(QIODevice::ReadOnly));
            QCOMPARE(picked.readAll(), m_harness->portal().data().file(QStringLiteral("videos/clip.mp4")));
        } else {
            // Editing is allowed, so the photo also brings its centred square, whose side is the
            // shorter edge, 120.
            QCOMPARE(info.value(ImagePickerController::originalImageKey()).value<QImage>().size(), QSize(300, 120));
            QCOMPARE(info.value(ImagePickerController::editedImageKey()).value<QImage>().size(), QSize(120, 120));
        }
        QCOMPARE(m_cancels, 0);
        QTRY_VERIFY(!m_root->presentedViewController());
    }

    void cameraWithNothingCancels_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("setting");

        QTest::newRow("photo") << ImagePickerController::mediaTypeImage() << ImagePickerController::cameraPhotoSettingKey();
        QTest::newRow("movie") << ImagePickerController::mediaTypeMovie() << ImagePickerController::cameraMovieSettingKey();
    }

    void cameraWithNothingCancels()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, setting);
        if (ImagePickerController::hasCamera())
            QSKIP("a camera is present, so the picker shows its viewfinder");
        // Must come before present(), which may log at once. Qt Test also fails the test if the
        // announced message never arrives, so this checks that the log names the right setting.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("ImagePickerController: no camera and no \"%1\" setting: cancelled").arg(setting)));
        present(Source::Camera, {mediaType}, false);
        // Unlike a library cancel, this one comes without a tap and has to be waited for.
        QTRY_COMPARE(m_cancels, 1);
        QVERIFY(m_picked.isEmpty());
        QTRY_VERIFY(!m_root->presentedViewController());
    }
};

PORTAL_TEST(ImagePickerControllerTest)
#include "ImagePickerControllerTest.moc"
