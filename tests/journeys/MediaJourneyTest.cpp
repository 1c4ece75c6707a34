/*
 * Checks the photo album and its picker over the running client. The test compares the album's
 * file names with the expected samples, then presents two pickers in turn from the root
 * controller, one with its default media types and one for movies, and taps an item in each. Both
 * share a delegate that appends the chosen item's info to a list and dismisses the picker, and the
 * checks read that list. The first picker has to be gone before the second is presented.
 */
#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "platform/media/ImagePickerController.h"
#include "platform/media/PhotoAlbum.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

using namespace platform;

// A person picking from the photo album of a fresh install: the client's own album holds the
// installed samples, shown in the picker's grid over the running client.
class MediaJourneyTest : public QObject
{
    Q_OBJECT

private:
    // An empty grid counts as not ready, because all_of over no cells would be true. A cell
    // without an image view, or with a null image, fails too, so this can be polled until the
    // thumbnails are in.
    static bool allCellsShowImages(ImagePickerController *picker)
    {
        const QList<CollectionViewCell *> cells = picker->collectionView()->visibleCells();
        return !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](CollectionViewCell *cell) {
                   auto *image = ViewQuery::first<ImageView>(cell, false);
                   return image && !image->image().isNull();
               });
    }

private slots:
    void pickingFromTheAlbumOfAFreshInstall()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("media"));
        LaunchedApp client;
        QVERIFY(client.launch());
        ViewController *root = client.app->window()->rootViewController();
        QVERIFY(root);

        const QStringList pictures = PhotoAlbum::items(PhotoAlbum::Kind::Picture);
        const QStringList videos = PhotoAlbum::items(PhotoAlbum::Kind::Video);
        QStringList names;
        for (const QString &path : pictures + videos)
            names.append(QFileInfo(path).fileName());
        // Compares the names in order, pictures before videos, so a missing, extra or reordered
        // sample fails.
        QCOMPARE(names, (QStringList{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG", "IMG_0004.MP4"}));

        // The delegate holds this list by reference, so it has to outlive both pickers' use.
        QList<QVariantMap> picked;
        const ImagePickerControllerDelegate delegate{[&picked](ImagePickerController *picker, const QVariantMap &info) {
                                                         picked.append(info);
                                                         picker->dismissViewController(false);
                                                     },
                                                     {}};

        auto *picturePicker = new ImagePickerController;
        picturePicker->setAllowsEditing(true);
        picturePicker->setDelegate(delegate);
        root->presentViewController(picturePicker, true);
        QVERIFY(Touch::waitFor([picturePicker] { return picturePicker->isOnScreen() && allCellsShowImages(picturePicker); }));
        QCOMPARE(picturePicker->items(), pictures);
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("album-pictures")));
        Touch::tap(picturePicker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(1)));
        // Checked without waiting: the callback must have run by the time the tap returns.
        QCOMPARE(picked.size(), 1);
        const QImage original = picked.first().value(ImagePickerController::originalImageKey()).value<QImage>();
        QCOMPARE(original.size(), QImage(pictures.at(1)).size());
        // The edited picture is a square with the original's height as its side: 400 by 300 would
        // give 300 by 300.
        QCOMPARE(picked.first().value(ImagePickerController::editedImageKey()).value<QImage>().size(),
                 QSize(original.height(), original.height()));
        QVERIFY(Touch::waitFor([root] { return !root->presentedViewController(); }));

        auto *videoPicker = new ImagePickerController;
        videoPicker->setMediaTypes({ImagePickerController::mediaTypeMovie()});
        videoPicker->setDelegate(delegate);
        root->presentViewController(videoPicker, true);
        QVERIFY(Touch::waitFor([videoPicker] { return videoPicker->isOnScreen() && allCellsShowImages(videoPicker); }, 15000));
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("album-videos")));
        Touch::tap(videoPicker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(0)));
        QCOMPARE(picked.size(), 2);
        // A value that is not a file URL gives an empty path, and the open below then fails.
        QFile movie(picked.last().value(ImagePickerController::mediaURLKey()).toUrl().toLocalFile());
        QVERIFY(movie.open(QIODevice::ReadOnly));
        // Compares sizes and not paths, so a copy handed over from another place passes as well.
        QCOMPARE(movie.size(), QFileInfo(videos.first()).size());
    }
};

PORTAL_TEST(MediaJourneyTest)
#include "MediaJourneyTest.moc"
