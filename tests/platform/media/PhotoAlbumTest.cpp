#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/media/PhotoAlbum.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

QImage picture(const QColor &colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(8, 8, 24, 16), Qt::white);
    return image;
}

// Every entry of the album folder, temporary files included.
QStringList albumEntries()
{
    return QDir(PhotoAlbum::folderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The photo album: pictures land whole, one new file each, in a folder under the app home; a
// write that cannot be made says why and leaves the album as it was.
class PhotoAlbumTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void picturesLandAsNewFilesUnderTheAppHome()
    {
        QVERIFY(PhotoAlbum::folderPath().startsWith(AppHome::root() + QLatin1Char('/')));
        const PhotoAlbum::Written first = PhotoAlbum::writeImage(picture(Qt::darkGreen));
        QVERIFY2(first.succeeded(), qPrintable(first.errorDescription));
        QVERIFY(first.errorDescription.isEmpty());
        const PhotoAlbum::Written second = PhotoAlbum::writeImage(picture(Qt::darkBlue));
        QVERIFY(second.succeeded());

        QCOMPARE(albumEntries(), (QStringList{QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.JPG")}));
        QCOMPARE(first.path, QDir(PhotoAlbum::folderPath()).filePath(QStringLiteral("IMG_0001.JPG")));
        const QImage read(second.path);
        QCOMPARE(read.size(), QSize(64, 48));
        // JPEG keeps the colours near enough to tell the pictures apart.
        QVERIFY(qAbs(QColor(read.pixel(50, 40)).blue() - QColor(Qt::darkBlue).blue()) < 16);
        QVERIFY(qAbs(QColor(QImage(first.path).pixel(50, 40)).green() - QColor(Qt::darkGreen).green()) < 16);
    }

    // Numbering goes on after the highest picture, whatever else lies in the folder.
    void numberingFollowsTheHighestPicture()
    {
        QVERIFY(QDir().mkpath(PhotoAlbum::folderPath()));
        for (const QString &name : {QStringLiteral("IMG_0007.JPG"), QStringLiteral("notes.txt"), QStringLiteral("IMG_x.JPG")}) {
            QFile file(QDir(PhotoAlbum::folderPath()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(QFileInfo(PhotoAlbum::writeImage(picture(Qt::red)).path).fileName(), QStringLiteral("IMG_0008.JPG"));
    }

    void aWriteThatCannotBeMadeSaysWhyAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("nullImage");
        // The system's short reason, as the device gives it: never a path of this machine.
        QTest::addColumn<QString>("reason");

        QTest::newRow("no picture") << "" << true << "数据不可用";
        QTest::newRow("a file where the folder goes") << "folder" << false << "写入失败";
        QTest::newRow("a folder where the picture goes") << "picture" << false << "写入失败";
    }

    void aWriteThatCannotBeMadeSaysWhyAndLeavesNothing()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, nullImage);
        QFETCH(QString, reason);
        const QString folder = PhotoAlbum::folderPath();
        QStringList before;
        if (obstacle == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.write("not a folder");
        } else if (obstacle == QLatin1String("picture")) {
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/IMG_0001.JPG")));
            before = albumEntries();
        }

        const PhotoAlbum::Written written = PhotoAlbum::writeImage(nullImage ? QImage() : picture(Qt::gray));
        QVERIFY(!written.succeeded());
        QVERIFY(written.path.isEmpty());
        QCOMPARE(written.errorDescription, reason);
        if (obstacle == QLatin1String("folder"))
            QVERIFY(QFileInfo(folder).isFile());
        else
            QCOMPARE(albumEntries(), before);
    }
};

PORTAL_TEST(PhotoAlbumTest)
#include "PhotoAlbumTest.moc"
