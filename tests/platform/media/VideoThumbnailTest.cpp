/*
 * Exercises two media helpers: asynchronous stills from video URLs, and the JPEG encoding of a
 * picture. Qt Test runs init() and cleanup() around each data row, so every row gets a harness of
 * its own, whose home folder takes the local files and whose portal supplies the clip. The still
 * tests hand a callback to VideoThumbnail::request and then keep the event loop running for the
 * outcome. The JPEG test is synchronous and compares bytes with Qt's own writer.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/media/ImageRepresentation.h"
#include "platform/media/VideoThumbnail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

using namespace platform;

// Stills of a real clip made by the media framework, and the JPEG data of pictures.
class VideoThumbnailTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;

    // Copies the portal's clip into the harness home, so that a test can reach it through a local
    // file URL. The path is empty if the file cannot be opened or nothing was written; QFile
    // closes on return, which flushes the bytes before a caller uses the path.
    QString clipFile()
    {
        const QString path = QDir(m_harness->homePath()).filePath(QStringLiteral("clip.mp4"));
        QFile file(path);
        // write() gives -1 on an error and 0 for empty data, so this one test covers both.
        if (!file.open(QIODevice::WriteOnly) || file.write(m_harness->portal().data().file(QStringLiteral("videos/clip.mp4"))) <= 0)
            return {};
        return path;
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void stillOfAClip_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QSize>("maximumSize");
        QTest::addColumn<bool>("made");

        QTest::newRow("first frame, small") << "file" << 0.0 << QSize(64, 36) << true;
        QTest::newRow("half a second in, square box") << "file" << 0.5 << QSize(80, 80) << true;
        QTest::newRow("past the end: the last frame") << "file" << 30.0 << QSize(120, 120) << true;
        QTest::newRow("from the portal") << "portal" << 0.5 << QSize(100, 100) << true;
        QTest::newRow("missing file") << "missing" << 0.0 << QSize(64, 64) << false;
        QTest::newRow("not a video") << "notVideo" << 0.0 << QSize(64, 64) << false;
    }

    void stillOfAClip()
    {
        QFETCH(QString, source);
        QFETCH(double, seconds);
        QFETCH(QSize, maximumSize);
        QFETCH(bool, made);
        QUrl url;
        if (source == QLatin1String("file")) {
            url = QUrl::fromLocalFile(clipFile());
        } else if (source == QLatin1String("portal")) {
            url = QUrl(m_harness->portalUrl() + QStringLiteral("/media/video/101004.mp4"));
        } else if (source == QLatin1String("missing")) {
            url = QUrl::fromLocalFile(QDir(m_harness->homePath()).filePath(QStringLiteral("missing.mp4")));
        } else {
            const QString path = QDir(m_harness->homePath()).filePath(QStringLiteral("notes.mp4"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Unlike the missing file, this one opens, but its content is no video. It is closed
            // at the end of this block, before the request is made.
            file.write(QByteArray(3000, 'n'));
            url = QUrl::fromLocalFile(path);
        }

        QObject owner;
        // Empty until the callback runs, which tells "no answer yet" from "answered with a null
        // image", the result the failing rows expect.
        std::optional<QImage> still;
        qint64 duration = -1;
        VideoThumbnail::request(url, seconds, maximumSize, &owner, [&](const QImage &image, qint64 milliseconds) {
            still = image;
            duration = milliseconds;
        });
        QTRY_VERIFY_WITH_TIMEOUT(still.has_value(), 15000);
        QCOMPARE(!still->isNull(), made);
        if (made) {
            // For the 80 by 80 box, a still of 80 by 45 passes both checks, while 79 by 44 fails
            // the second.
            QVERIFY(still->width() <= maximumSize.width() && still->height() <= maximumSize.height());
            // Proportions kept: it fills the box along one side.
            QVERIFY(still->width() == maximumSize.width() || still->height() == maximumSize.height());
            QVERIFY(duration > 2000);
        }
        // The thumbnail answers once and goes.
        QTRY_VERIFY(owner.findChildren<VideoThumbnail *>().isEmpty());
    }

    // An owner that goes first is never called.
    void ownerGoneFirstHearsNothing()
    {
        bool called = false;
        {
            // The inner scope destroys the owner before the event loop runs again, while the flag
            // the callback refers to lives on.
            QObject owner;
            VideoThumbnail::request(QUrl::fromLocalFile(clipFile()), 0, QSize(64, 64), &owner,
                                    [&called](const QImage &, qint64) { called = true; });
        }
        // There is no event to wait for when nothing should happen, so the loop runs for a fixed
        // time in which a stray answer could arrive.
        QTest::qWait(1500);
        QVERIFY(!called);
    }

    void jpegAtTheDeviceQuality_data()
    {
        QTest::addColumn<double>("quality");

        QTest::newRow("0.1, as the report form saves") << 0.1;
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("1.0") << 1.0;
    }

    void jpegAtTheDeviceQuality()
    {
        QFETCH(double, quality);
        QImage image(160, 120, QImage::Format_RGB32);
        QPainter painter(&image);
        // A new QImage has uninitialised pixels, so the whole area is painted first.
        painter.fillRect(image.rect(), Qt::white);
        // The last square starts at (143, 99): its right edge, at 163, is clipped to the width of
        // 160, and its bottom, at 119, still fits.
        for (int i = 0; i < 12; ++i)
            painter.fillRect(i * 13, i * 9, 20, 20, QColor::fromHsv(i * 30, 200, 200));
        // Painting must be finished before the image is encoded.
        painter.end();

        const QByteArray data = ImageRepresentation::JPEGRepresentation(image, quality);
        // FF D8 is the marker that opens a JPEG stream.
        QVERIFY(data.startsWith("\xFF\xD8"));
        QBuffer buffer;
        buffer.setData(data);
        // The reader opens the buffer itself, as it is not open yet.
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), image.size());

        // The same as Qt's writer at the matching quality.
        QByteArray expected;
        QBuffer out(&expected);
        out.open(QIODevice::WriteOnly);
        // Qt counts quality from 0 to 100, so 0.1 becomes 10 and 1.0 becomes 100.
        image.save(&out, "JPEG", qRound(quality * 100));
        QCOMPARE(data, expected);

        QVERIFY(ImageRepresentation::JPEGRepresentation(QImage(), quality).isEmpty());
    }
};

PORTAL_TEST(VideoThumbnailTest)
#include "VideoThumbnailTest.moc"
